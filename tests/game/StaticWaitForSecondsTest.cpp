/*
 * Starts eight coroutines on a simulated clock, each awaiting one StaticWaitForSeconds value and
 * then noting the real time. The time scale is 0.5 before they start, so waits on game time must
 * double while real-time waits keep their length. After enough frames, each noted end is compared
 * with its expected length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "game/common/StaticWaitForSeconds.h"

using Game::StaticWaitForSeconds;

namespace {

class Host : public Engine::Component {};

// The wait is taken by value, so the suspended coroutine holds its own copy. endedAt is a
// reference, so the caller's variable must outlive the routine.
template <class Wait>
Engine::Routine Pause(Wait wait, double& endedAt) {
    co_await wait;
    endedAt = Engine::Time::realtimeSinceStartup();
}

// At half speed a wait of game time takes twice its length in real time; a real-time wait
// keeps its length.
TEST(StaticWaitForSeconds, EachWaitKeepsItsLengthOnItsClock) {
    Engine::SceneManager::ClearSceneList();
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    Engine::SceneManager::CreateScene("Waits");
    Host* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    Engine::Time::SetTimeScale(0.5f);

    struct Case {
        std::string name;
        double realSeconds;
        double endedAt = -1.0;
    };
    // Rows are tied by index to the StartRoutine calls below. At half speed, 3 s of game time
    // become 3 / 0.5 = 6 s here.
    Case cases[] = {{"wfs0_01", 0.01}, {"wfs0_1", 0.2}, {"wfs0_15", 0.15},      {"wfs0_5", 1.0},
                    {"wfs3", 6.0},     {"wfs1", 1.0},   {"wfs2_unscaled", 2.0}, {"wfs1_5", 3.0}};
    const double start = Engine::Time::realtimeSinceStartup();
    host->StartRoutine(Pause(StaticWaitForSeconds::wfs0_01, cases[0].endedAt));
    host->StartRoutine(Pause(StaticWaitForSeconds::wfs0_1, cases[1].endedAt));
    host->StartRoutine(Pause(StaticWaitForSeconds::wfs0_15, cases[2].endedAt));
    host->StartRoutine(Pause(StaticWaitForSeconds::wfs0_5, cases[3].endedAt));
    host->StartRoutine(Pause(StaticWaitForSeconds::wfs3, cases[4].endedAt));
    host->StartRoutine(Pause(StaticWaitForSeconds::wfs1, cases[5].endedAt));
    host->StartRoutine(Pause(StaticWaitForSeconds::wfs2_unscaled, cases[6].endedAt));
    host->StartRoutine(Pause(StaticWaitForSeconds::wfs1_5, cases[7].endedAt));
    // 480 frames of 1/60 s make 8 s, enough for the longest wait of 6 s.
    Engine::EngineLoop::RunFrames(8 * 60);

    const double frame = 1.0 / 60.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The initial -1 remains if a routine never resumed.
        ASSERT_GE(c.endedAt, 0.0);
        // Checked from the next frame on, so the end falls within one frame after the length.
        EXPECT_GE(c.endedAt - start, c.realSeconds - 1e-9);
        EXPECT_LE(c.endedAt - start, c.realSeconds + frame + 1e-6);
    }
    Engine::Time::SetTimeScale(1.0f);
    Engine::EngineLoop::Shutdown();
}

}  // namespace
