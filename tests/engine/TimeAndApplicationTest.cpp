/*
 * Checks the engine's clock, its fixed steps and the order of application events from first scene
 * to quit. The tests set the simulated clock's step, run whole frames and compare times, step
 * counts or the log that recorder components fill. Focus and pause changes reach components during
 * the call, whereas a quit is only requested and takes effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;
using Log = std::vector<std::string>;

class TimeAndApplication : public EngineFixture {};

TEST_F(TimeAndApplication, FrameTimesFollowTheSimulatedClockAndTimeScale) {
    clock->SetFrameStepSeconds(0.02);
    EngineLoop::RunFrames(50);
    EXPECT_EQ(Time::frameCount(), 50);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);

    Time::SetTimeScale(0.0f);
    EngineLoop::RunFrames(10);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5) << "time scale 0 holds scaled time";
    // 50 frames and then 10 more of 0.02 s make 1.2 s, though scaled time stopped at 1.0.
    EXPECT_NEAR(Time::unscaledTime(), 1.2f, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02f, 1e-6);
}

TEST_F(TimeAndApplication, FixedStepsAccumulateScaledTimeAndAreBounded) {
    struct Stepper : Component {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            seenDelta = Time::deltaTime();
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    clock->SetFrameStepSeconds(0.05);  // 2.5 steps of 0.02 per frame
    // Two frames give 0.1 s, or 5 steps. Each frame holds 2.5 steps, so the half left over from
    // the first must carry into the second.
    EngineLoop::RunFrames(2);
    EXPECT_EQ(s->steps, 5);
    EXPECT_FLOAT_EQ(s->seenDelta, 0.02f) << "deltaTime inside FixedUpdate is the fixed step";

    Time::SetTimeScale(0.0f);
    EngineLoop::RunFrames(5);
    EXPECT_EQ(s->steps, 5) << "no fixed steps while time is stopped";

    Time::SetTimeScale(1.0f);
    clock->SetFrameStepSeconds(10.0);  // a long stall
    // 10 s would need 500 steps of 0.02 s; the limit per frame cuts this off so that a stall does
    // not cause a burst of catching up.
    EngineLoop::RunFrame();
    EXPECT_EQ(s->steps, 5 + Time::maxFixedStepsPerFrame());
}

TEST_F(TimeAndApplication, SystemClockMovesApartFromTheRealTimeCounter) {
    auto utc0 = Time::UtcNow();
    double real0 = Time::realtimeSinceStartup();
    // Only the wall clock moves; the frame below still advances the real-time counter.
    clock->ShiftUtc(-std::chrono::hours(1));
    EngineLoop::RunFrame();
    EXPECT_LT(Time::UtcNow(), utc0) << "the user set the device clock back";
    EXPECT_GT(Time::realtimeSinceStartup(), real0) << "the counter never runs back";
    clock->SetUtcNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'000)));
    EXPECT_EQ(Time::UtcNowUnixMilliseconds(), 1'700'000'000'000);
}

TEST_F(TimeAndApplication, FocusPauseAndQuitReachComponentsAndListeners) {
    GameObject* go = GameObject::Create("a");
    AddRecorder(go, log, "a");
    GameObject* off = GameObject::Create("off");
    AddRecorder(off, log, "off");
    // Inactive from here on, so its recorder must add nothing to the log checked below.
    off->SetActive(false);
    std::vector<std::string> events;
    int focusId = Application::AddFocusListener([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    int quitId = Application::AddQuittingListener([&] { events.push_back("quitting"); });
    EngineLoop::RunFrame();
    // Drops what the start-up frame recorded, leaving only the events under test.
    log.clear();

    Application::SetFocus(false);
    Application::SetFocus(false);  // unchanged: nothing
    Application::SetFocus(true);
    Application::SetPause(true);
    EXPECT_EQ(log, (Log{"a:Focus(false)", "a:Focus(true)", "a:Pause(true)"}));
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "focus"}));

    log.clear();
    events.clear();
    Application::Quit();
    EXPECT_TRUE(Application::isPlaying()) << "the quit happens at the end of the frame";
    EngineLoop::RunFrame();
    // The listeners write to a local list, so they are removed before it goes out of scope.
    Application::RemoveListener(focusId);
    Application::RemoveListener(quitId);
    EXPECT_FALSE(Application::isPlaying());
    EXPECT_EQ(log.back(), "a:Quit");
    // Focus was regained above, so there is a focus to lose; the loss is the entry just before the
    // quit.
    EXPECT_EQ(log[log.size() - 2], "a:Focus(false)") << "a quit is preceded by a focus loss";
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "quitting"}));
}

TEST_F(TimeAndApplication, RunStopsAtItsFrameLimitThroughTheQuitSequence) {
    AddRecorder(GameObject::Create("a"), log, "a");
    EXPECT_EQ(EngineLoop::Run({.maxFrames = 30}), 30);
    EXPECT_EQ(Time::frameCount(), 30);
    // Stops the test on a short log, since size() - 4 is unsigned and would wrap to a huge index.
    ASSERT_GE(log.size(), 4u);
    // Read from the end, the log shows the whole shutdown order: focus loss, quit, disable,
    // destroy.
    EXPECT_EQ(log[log.size() - 4], "a:Focus(false)");
    EXPECT_EQ(log[log.size() - 3], "a:Quit");
    EXPECT_EQ(log[log.size() - 2], "a:OnDisable");
    EXPECT_EQ(log.back(), "a:OnDestroy");
    EXPECT_FALSE(Application::isPlaying());
}

TEST_F(TimeAndApplication, LoadHooksRunAroundTheFirstScene) {
    std::vector<std::string> order;
    // Both hooks are added before Initialize, which loads the scene registered at index 0 and
    // calls them around its loader. At this point the scene count is still 0.
    int before = SceneManager::AddLoadHook(SceneManager::LoadHookTime::BeforeFirstSceneLoad, [&] {
        order.push_back("before: " + std::to_string(SceneManager::sceneCount()) + " scenes");
    });
    int after = SceneManager::AddLoadHook(SceneManager::LoadHookTime::AfterFirstSceneLoad, [&] {
        order.push_back("after: " + SceneManager::GetActiveScene()->name());
    });
    SceneManager::RegisterScene(0, "Start", [&](Scene&) { order.push_back("loader"); });
    EngineLoop::Initialize(clock);
    // The hooks hold a reference to the local list, so they must not stay registered after this
    // test.
    SceneManager::RemoveLoadHook(before);
    SceneManager::RemoveLoadHook(after);
    EXPECT_EQ(order, (std::vector<std::string>{"before: 0 scenes", "loader", "after: Start"}));
    EXPECT_TRUE(SceneManager::LoadSceneAsync(7).GetTask().IsCanceled()) << "not in the scene list";
}
