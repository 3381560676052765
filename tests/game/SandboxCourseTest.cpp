#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneFile.h"
#include "tests/game/RunnerFixture.h"

using Game::PlayerState;

namespace {

// The course of content/Scenes/Sandbox.json: each piece and where it starts along z.
const std::vector<std::pair<std::string, float>> Course = {
    {"Platform", 0.0f}, {"Wall", 20.0f},  {"Ledge", 32.0f},     {"Gap", 48.0f},      {"SideWalls", 60.0f},
    {"JumpPad", 72.0f}, {"Vault", 96.0f}, {"SlideBar", 106.0f}, {"Zipline", 116.0f}, {"GlassPane", 144.0f}};

std::string PieceAt(float z) {
    std::string piece = Course.front().first;
    for (const auto& [name, start] : Course)
        if (z >= start) piece = name;
    return piece;
}

struct CourseRun {
    std::vector<std::string> events;   // "STATE at Piece, speed S, effects [..]"
    std::vector<glm::vec3> positions;  // one per frame
    float sideWallMax = 99.0f, sideWallMin = -99.0f;
};

class SandboxCourse : public Tests::RunnerWorld {
protected:
    CourseRun RunCourse() {
        CourseRun run;
        const auto file = Engine::SceneFile::ScenePath("Sandbox");
        EXPECT_TRUE(Engine::SceneFile::Load(file, *scene));
        Game::PlayerBehaviour* found = nullptr;
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "Runner") found = root->GetComponent<Game::PlayerBehaviour>();
        EXPECT_NE(found, nullptr);
        if (!found) return run;
        // The template made a plain runner: its state is read through the probe's member names.
        Game::PlayerBehaviour* runner = found;
        using Probe = Tests::RunnerProbe;
        const auto& effectsOf = runner->*(&Probe::_particleSystems);
        Start(runner);
        Drive(runner);

        PlayerState state = runner->GetState();
        float speed = runner->GetCurrentSpeed();
        Engine::GameObject* glass = nullptr;
        for (int frame = 0; frame < 3000 && runner->GetZPosition() < 182.0f; ++frame) {
            Step();
            run.positions.push_back(runner->transform()->position());
            if (PieceAt(runner->GetZPosition()) == "SideWalls" &&
                runner->GetState() == PlayerState::RUNNING) {
                run.sideWallMax = std::min(run.sideWallMax, runner->*(&Probe::_xMax));
                run.sideWallMin = std::max(run.sideWallMin, runner->*(&Probe::_xMin));
            }
            std::string effects;
            for (int i = 0; i < static_cast<int>(effectsOf.size()); ++i) {
                Engine::ParticleEffect* effect = effectsOf[i].Get();
                if (!effect->isEmitting()) continue;
                effects += (effects.empty() ? "" : " ") + std::to_string(i);
                effect->Stop();  // so that the next play shows
            }
            const bool broke = (runner->*(&Probe::_lastGlass)).Get() != glass;
            if (runner->GetState() == state && runner->GetCurrentSpeed() == speed && !broke &&
                effects.empty())
                continue;
            state = runner->GetState();
            speed = runner->GetCurrentSpeed();
            glass = (runner->*(&Probe::_lastGlass)).Get();
            char line[160];
            std::snprintf(line, sizeof line, "%s at %s, speed %.2f, effects [%s]%s",
                          std::string(ToString(state)).c_str(), PieceAt(runner->GetZPosition()).c_str(),
                          speed, effects.c_str(), broke ? ", glass broken" : "");
            run.events.push_back(line);
        }
        EXPECT_GE(runner->GetZPosition(), 182.0f) << "stopped at " << PieceAt(runner->GetZPosition());
        return run;
    }
};

// No input, a fixed seed: flat, wall run, ledge, gap, side walls, jump pad, vault, slide, zipline
// and glass, each met as the state machine says, and the second run is the first again.
TEST_F(SandboxCourse, OneRunnerRunsThroughEveryElementTheSameWayTwice) {
    const CourseRun first = RunCourse();
    const std::vector<std::string> expected = {
        "RUNNING at Platform, speed 4.00, effects [3]",
        "JUMPING at Wall, speed 4.00, effects [8]",  // the gap under the wall
        "WALL_RUNNING at Wall, speed 4.00, effects []",
        "JUMPING at Wall, speed 4.00, effects [7]",  // off the wall on the right
        "RUNNING at Wall, speed 4.00, effects [3 4]",
        "JUMPING at Ledge, speed 4.00, effects [8]",  // the ledge's face within 6.5
        "RUNNING at Ledge, speed 4.00, effects [3 4]",
        "JUMPING at Ledge, speed 4.00, effects [8]",
        "CLIMBING at Ledge, speed 4.00, effects []",
        "RUNNING at Ledge, speed 4.00, effects [3]",  // after the freeze on the top
        // The top edge lifts the body as it goes over, past the reach of the gap ray: a hop.
        "JUMPING at Ledge, speed 4.00, effects [8]",
        "RUNNING at Ledge, speed 4.00, effects [3 4]",
        "JUMPING at Ledge, speed 4.00, effects [8]",  // the gap
        "RUNNING at Gap, speed 4.00, effects [3 4]",
        "JUMPING at JumpPad, speed 4.80, effects [0 1 6 8]",
        "RUNNING at JumpPad, speed 4.80, effects [3 4]",
        "RUNNING at JumpPad, speed 5.76, effects [0 1 6]",    // the vault, seen 5.7 x 1.2 ahead
        "RUNNING at Vault, speed 6.91, effects [0 1 6]",      // the slide bar
        "JUMPING at Zipline, speed 6.91, effects [0]",        // the cable grabbed
        "JUMPING at GlassPane, speed 8.00, effects [0 1 6]",  // released with a boost, capped
        "RUNNING at GlassPane, speed 8.00, effects [3 4]",
        "RUNNING at GlassPane, speed 8.00, effects [], glass broken",
    };
    EXPECT_EQ(first.events, expected);
    // Between the side walls the bounds close in to 0.6 inside each wall.
    EXPECT_NEAR(first.sideWallMax, 0.2f, 1e-4f);
    EXPECT_NEAR(first.sideWallMin, -0.2f, 1e-4f);
    TearDown();
    SetUp();
    const CourseRun second = RunCourse();
    EXPECT_EQ(first.events, second.events);
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (size_t i = 0; i < first.positions.size(); ++i)
        ASSERT_EQ(first.positions[i], second.positions[i]) << i;
}

}  // namespace
