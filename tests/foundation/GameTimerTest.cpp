#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineLoop.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/time/GameTimer.h"
#include "tests/foundation/ServicesRun.h"

using Zarvex::Executor::MainThreadExecutor;
using Zarvex::Services::ServiceStatus;
using Zarvex::Time::GameTimer;

namespace {

struct Event {
    enum Kind { Gain, Loss, Reset } kind;
    double at;
};

struct Figures {
    float time, background, realtimeSinceReset, backgroundSinceReset, timeSinceReset;
};

class PlayTime : public Tests::ServicesRun {
protected:
    void SetUp() override {
        ServicesRun::SetUp();
        Start({Tests::ExecutorName, Tests::GameTimerName});
        timer = Service<GameTimer>();
        ASSERT_NE(timer, nullptr);
    }
    void TearDown() override {
        if (handlerId) GameTimer::RemoveOnFocusChanged(handlerId);
        ServicesRun::TearDown();
    }
    // Each event at its simulated time, a few frames after each.
    void Drive(const std::vector<Event>& events) {
        for (const Event& e : events) {
            AdvanceTo(e.at);
            if (e.kind == Event::Reset) {
                timer->ResetService();
            } else {
                Engine::Application::SetFocus(e.kind == Event::Gain);
            }
            Engine::EngineLoop::RunFrames(3);
        }
    }
    Figures Read() const {
        return {timer->GetTime(), timer->GetTimeSpentBackground(), timer->GetRealtimeSinceReset(),
                timer->GetTimeSpentBackgroundSinceReset(), timer->GetTimeSinceReset()};
    }

    GameTimer* timer = nullptr;
    int handlerId = 0;
};

void ExpectFigures(const Figures& actual, const Figures& expected, const std::string& name) {
    constexpr float tolerance = 1e-3f;
    EXPECT_NEAR(actual.time, expected.time, tolerance) << name << ": GetTime";
    EXPECT_NEAR(actual.background, expected.background, tolerance) << name << ": GetTimeSpentBackground";
    EXPECT_NEAR(actual.realtimeSinceReset, expected.realtimeSinceReset, tolerance)
        << name << ": GetRealtimeSinceReset";
    EXPECT_NEAR(actual.backgroundSinceReset, expected.backgroundSinceReset, tolerance)
        << name << ": GetTimeSpentBackgroundSinceReset";
    EXPECT_NEAR(actual.timeSinceReset, expected.timeSinceReset, tolerance) << name << ": GetTimeSinceReset";
}

// Focus changes at set simulated times through the real registry, figures read at 100 s. The
// engine starts focused without a notification, so a loss at 0 stands for the platform's
// unfocused start.
TEST_F(PlayTime, FiguresAtSetTimes) {
    struct Case {
        std::string name;
        std::vector<Event> events;
        Figures at100;
    };
    const std::vector<Case> cases = {
        {"gain 0.5, loss 10, gain 70",
         {{Event::Loss, 0}, {Event::Gain, 0.5}, {Event::Loss, 10}, {Event::Gain, 70}},
         {39.5f, 60.5f, 100.0f, 60.5f, 39.5f}},
        {"reset at 50 in focus, loss 60, gain 90",
         {{Event::Reset, 50}, {Event::Loss, 60}, {Event::Gain, 90}},
         {70.0f, 30.0f, 50.0f, 30.0f, 20.0f}},
        // Reset while away: time away since the reset counts from the reset, and nothing goes negative.
        {"loss 10, reset at 50 out of focus, gain 70",
         {{Event::Loss, 10}, {Event::Reset, 50}, {Event::Gain, 70}},
         {40.0f, 60.0f, 50.0f, 20.0f, 30.0f}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Drive(c.events);
        AdvanceTo(100);
        ExpectFigures(Read(), c.at100, c.name);
    }
}

// Only real changes count: a repeated gain counts nothing and raises nothing; the event comes
// once per counted change, after the totals are updated, with the new state.
TEST_F(PlayTime, RepeatedStateIsDroppedAndEachChangeIsAnnouncedAfterCounting) {
    std::vector<std::pair<bool, float>> announced;
    handlerId = GameTimer::AddOnFocusChanged(
        [&](bool on) { announced.emplace_back(on, timer->GetTimeSpentBackground()); });
    auto* executor = Service<MainThreadExecutor>();
    Drive({{Event::Loss, 10}, {Event::Gain, 20}});
    AdvanceTo(25);
    executor->OnApplicationFocus(true);  // the platform reports the same state again
    Drive({{Event::Loss, 30}, {Event::Gain, 45}});
    EXPECT_EQ(announced, (std::vector<std::pair<bool, float>>{
                             {false, 0.0f}, {true, 10.0f}, {false, 10.0f}, {true, 25.0f}}));
    EXPECT_EQ(GameTimer::LastFocusState(), GameTimer::FOCUS_STATE::ON);
    EXPECT_FLOAT_EQ(GameTimer::timeOffFocusSinceReset(), 25.0f);
}

// Starting again does not double the focus handler. Listeners may subscribe on the delegate.
TEST_F(PlayTime, SecondInitCountsEachChangeOnce) {
    int announced = 0;
    handlerId = Zarvex::Time::GameTimerDelegate::OnFocusChanged.Add([&](bool) { ++announced; });
    EXPECT_EQ(timer->Init(), ServiceStatus::SUCCESS);
    Drive({{Event::Loss, 10}, {Event::Gain, 20}});
    EXPECT_EQ(announced, 2);
    EXPECT_NEAR(timer->GetTimeSpentBackground(), 10.0f, 1e-3f);
}

class PlayTimeWithoutExecutor : public Tests::ServicesRun {};

TEST_F(PlayTimeWithoutExecutor, StartsWithAnErrorLineAndCountsNothing) {
    Start({Tests::GameTimerName});
    EXPECT_EQ(registry->GetServiceStatus<GameTimer>(), ServiceStatus::SUCCESS);
    auto lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "error: [GameTimer] No started MainThreadExecutor: focus changes will not be counted.");
    Engine::Application::SetFocus(false);
    AdvanceTo(5);
    Engine::Application::SetFocus(true);
    EXPECT_FLOAT_EQ(Service<GameTimer>()->GetTimeSpentBackground(), 0.0f);
}

}  // namespace
