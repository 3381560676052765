/*
 * Tests countdown timers on a simulated clock: first the states and sums that follow from a start
 * second and a duration, then the update loop that raises events as frames run. Most event tests
 * record what a timer raises as strings stamped with the current second, so one comparison checks
 * order and time together. Frames step the clock by a sixtieth of a second, which is how frame
 * counts turn into pauses below. The last test moves the same arithmetic to the online clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/dates/OnlineTimer.h"
#include "foundation/dates/Timer.h"
#include "tests/foundation/DatesFixture.h"

using namespace Zarvex::Dates;
using namespace DatesTest;

namespace {

class TimerTest : public DatesFixture {
protected:
    std::int64_t Now() { return DateUtilities::GetTimestampSecondsUtc(); }
    // Moves the device clock to a UTC second (the clock only runs forward).
    void MoveTo(std::int64_t second) {
        // The step is the difference to the current second, so targets must come in rising order.
        clock->Advance(std::chrono::seconds(second - Now()));
        ASSERT_EQ(Now(), second);
    }
    // The handlers capture the fixture and append to its one list, so a test that records a second
    // timer clears the list first.
    void Record(Timer& timer) {
        timer.StartedEvent.Add([this] { events.push_back("started@" + std::to_string(Now())); });
        timer.UpdatedEvent.Add([this] { events.push_back("updated"); });
        timer.FinishedEvent.Add([this] { events.push_back("finished@" + std::to_string(Now())); });
    }
    std::vector<std::string> events;
};

TEST_F(TimerTest, StatesAroundTheStartAndTheEnd) {
    std::int64_t base = Now();
    Timer timer(base + 100, 10, 1.0f);
    struct Case {
        std::int64_t at;
        bool waiting, running, finished;
    };
    // The start second still counts as waiting and the end second as running. With start 100 and
    // duration 10, the seconds 101 to 110 are in progress, which is ten in all, and 111 is the
    // first finished one.
    for (Case c : {Case{99, true, false, false}, Case{100, true, false, false}, Case{101, false, true, false},
                   Case{110, false, true, false}, Case{111, false, false, true}}) {
        MoveTo(base + c.at);
        EXPECT_EQ(timer.IsWaitingToStart(), c.waiting) << c.at;
        EXPECT_EQ(timer.IsInProgress(), c.running) << c.at;
        EXPECT_EQ(timer.IsFinished(), c.finished) << c.at;
    }
}

TEST_F(TimerTest, TimeLeftProgressionAndRemoveTime) {
    std::int64_t base = Now();
    Timer timer(base - 5, 10, 1.0f);
    // Five of the ten seconds have passed: the end is base - 5 + 10 = base + 5, which leaves 5 and
    // a ratio of 0.5.
    EXPECT_EQ(timer.TimeLeft(), 5);
    EXPECT_FLOAT_EQ(timer.ProgressionRatio(), 0.5f);
    EXPECT_EQ(timer.EndTime(), base + 5);

    Timer twenty(base - 10, 30, 1.0f);
    // Only 20 of the 30 seconds are left, so the request for 1000 is cut to 20 and the start moves
    // from base - 10 to base - 30. The end is then the current second, which still counts as
    // running, so nothing is left and yet the timer is not finished.
    twenty.RemoveTime(1000);
    EXPECT_EQ(twenty.StartTime, base - 30);
    EXPECT_EQ(twenty.TimeLeft(), 0);
    EXPECT_FALSE(twenty.IsFinished());

    // A finished timer stays finished; a negative amount adds nothing.
    Timer finished(base - 100, 10, 1.0f);
    finished.RemoveTime(5);
    finished.RemoveTime(-50);
    EXPECT_EQ(finished.StartTime, base - 100);
    EXPECT_TRUE(finished.IsFinished());

    // Given only an update pause, the timer has start 0 and duration 0 and counts as endless. It
    // is in progress even though Start was never called, so IsInProgress and HasBeenStarted answer
    // different questions.
    Timer endless(1.0f);
    EXPECT_TRUE(endless.IsInfinite());
    EXPECT_TRUE(endless.IsInProgress());
    EXPECT_FALSE(endless.IsWaitingToStart());
    EXPECT_FALSE(endless.IsFinished());
    EXPECT_FLOAT_EQ(endless.ProgressionRatio(), 0.0f);
    EXPECT_EQ(endless.ToString(),
              "[Timer StartTime=0, Duration=0, HasBeenStarted=False, IsInProgress=True, IsFinished=False]");
}

TEST_F(TimerTest, SetTimerForms) {
    Timer timer(1.0f);
    timer.SetTimer();
    EXPECT_EQ(timer.StartTime, Now());
    timer.SetTimer(*DateTime::FromParts(2024, 3, 10, 12, 0, 30, 0, DateTimeKind::Utc), 90);
    EXPECT_EQ(timer.StartTime, UnixSeconds(StartUtc()) + 30);
    EXPECT_EQ(timer.Duration, 90);
    // A local date is read in the zone in force (two hours east).
    timer.SetTimer(*DateTime::FromParts(2024, 3, 10, 14, 0, 0, 0, DateTimeKind::Local));
    // 14:00 local time less two hours is 12:00 UTC, the fixture's starting moment.
    EXPECT_EQ(timer.StartTime, UnixSeconds(StartUtc()));
    timer.SetTimer(7, 8);
    EXPECT_EQ(timer.StartTime, 7);
    EXPECT_EQ(timer.Duration, 8);
}

TEST_F(TimerTest, UpdateLoopRaisesStartedUpdatesAndFinished) {
    std::int64_t base = Now();
    Timer timer(base + 2, 3, 1.0f);
    Record(timer);
    timer.Start();
    EXPECT_TRUE(timer.HasBeenStarted());
    EXPECT_TRUE(events.empty());  // waiting: no start yet
    // HasBeenStarted falls back to false when the loop ends, which makes it the stop condition.
    // The limit of 2000 frames is about 33 seconds, well past the six needed.
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !timer.HasBeenStarted(); }, 2000));
    // One check per pause from the start on (base to base + 5), started at the first check after
    // the start time, finished at the first check after the end.
    std::vector<std::string> expected = {"updated", "updated", "updated"};
    // The start second base + 2 still counts as waiting, so the start is noticed at base + 3. The
    // end second base + 5 still counts as running, so the finish is noticed at base + 6. Start
    // raised no update itself: each one follows a pause, three before the start and three after
    // it.
    expected.insert(expected.begin() + 3, "started@" + std::to_string(base + 3));
    expected.insert(expected.end(),
                    {"updated", "updated", "updated", "finished@" + std::to_string(base + 6)});
    EXPECT_EQ(events, expected);

    // Finished: Start does nothing; forced, it finishes at its first check.
    events.clear();
    timer.Start();
    EXPECT_FALSE(timer.HasBeenStarted());
    timer.Start(true);
    Engine::EngineLoop::RunFrames(2);
    // The forced run raises neither a start nor an update before it finishes.
    EXPECT_EQ(events, std::vector<std::string>{"finished@" + std::to_string(Now())});
}

TEST_F(TimerTest, StoppedTimerEndsWithoutFinished) {
    Timer timer(Now() - 1, 100, 0.5f);
    Record(timer);
    timer.Start();
    // The start second has already passed, so Start raises the event before it returns, without
    // waiting for a frame.
    EXPECT_EQ(events, std::vector<std::string>{"started@" + std::to_string(Now())});
    Engine::EngineLoop::RunFrames(40);
    timer.Stop();
    Engine::EngineLoop::RunFrames(120);
    // The first 40 frames last about 0.67 s and hold one pause of 0.5 s, hence one update. All 160
    // frames last about 2.67 s, which is 2 whole seconds, hence Now() - 2.
    EXPECT_EQ(events, (std::vector<std::string>{"started@" + std::to_string(Now() - 2), "updated"}));

    // Stopped and started again within one pause: one loop ticks, not two.
    events.clear();
    timer.Start();
    timer.Stop();
    timer.Start();
    Engine::EngineLoop::RunFrames(40);
    // Had the loop of the first Start survived, it would also wake within these 40 frames and the
    // count would be 2.
    EXPECT_EQ(std::count(events.begin(), events.end(), "updated"), 1);
}

class Runner : public Engine::Component {};

TEST_F(TimerTest, RoutineFormRunsOnTheRunnerAndEndsWithIt) {
    Engine::Scene& scene = Engine::SceneManager::CreateScene("Timers");
    auto* runner = Engine::GameObject::Create("Runner", &scene)->AddComponent<Runner>();
    std::int64_t base = Now();
    Timer timer(base - 1, 2, 1.0f);
    timer.UseRoutineForUpdate(runner);
    Record(timer);
    timer.Start();
    EXPECT_EQ(events, std::vector<std::string>{"started@" + std::to_string(base)});
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !timer.HasBeenStarted(); }, 2000));
    // The end is base - 1 + 2 = base + 1, and the first check after it falls at base + 2.
    EXPECT_EQ(events.back(), "finished@" + std::to_string(base + 2));

    // Destroying the runner ends an endless timer's updates.
    events.clear();
    Timer endless(1.0f);
    endless.UseRoutineForUpdate(runner);
    Record(endless);
    endless.Start();
    Engine::Object::Destroy(runner->gameObject());
    Engine::EngineLoop::RunFrames(300);
    // The 300 frames are 5 seconds, which dates the start at Now() - 5. The runner was destroyed
    // before the first pause of one second was over, so no update follows.
    EXPECT_EQ(events, std::vector<std::string>{"started@" + std::to_string(Now() - 5)});
}

TEST_F(TimerTest, OnlineTimerCountsOnTheOnlineClock) {
    OnlineDateUtilities::InitIfNeeded();
    // The result is raised by hand with a difference of one hour, so the test needs no answer from
    // a time service.
    OnlineTimeService::OnlineTimeUpdateEndedEvent().Raise(
        OnlineTimeResult{Result::SUCCESS, TimeSpan::FromHours(1)});
    std::int64_t onlineNow = OnlineDateUtilities::GetTimestampSecondsUtc();
    EXPECT_EQ(onlineNow, Now() + 3600);
    OnlineTimer timer(onlineNow - 1, 10, 1.0f);
    EXPECT_TRUE(timer.IsInProgress());
    // The end is onlineNow - 1 + 10, so 9 seconds remain. On the device clock, an hour behind, the
    // same timer would still be waiting to start.
    EXPECT_EQ(timer.TimeLeft(), 9);
}

}  // namespace
