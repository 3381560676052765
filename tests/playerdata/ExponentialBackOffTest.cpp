/*
 * Checks the retry loops on a simulated clock, so that waits of many seconds pass in a few frames'
 * work. A callback answers each attempt, and the tests compare the attempt times, the growing
 * delay and the final result. In the synchronous loop the first attempt runs inside Start, and
 * later ones run while frames are driven by RunUntil or RunFramesUntil. The asynchronous loop gets
 * a task for each attempt and lets it race a time-out. One loop object can be started again, and
 * the newer run then takes over from the older.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "playerdata/backend/ExponentialBackOffAsync.h"

using namespace Zarvex::BackOff;

namespace {

class BackOff : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::ClearSceneList();
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    }
    void TearDown() override { Engine::EngineLoop::Shutdown(); }
    static double Now() { return Engine::Time::realtimeSinceStartup(); }
    // Gives up after 7200 frames, so a run that never ends makes the checks after it fail instead
    // of hanging the test.
    template <class T>
    static void RunUntil(const Engine::Task<T>& task) {
        Engine::EngineLoop::RunFramesUntil([&] { return task.IsCompleted(); }, 60 * 120);
    }
};

// The arguments after the callback are the first wait, the cap, the multiplier and the number of
// attempts. The waits are 1, 2, 4 and 8, which puts the five attempts at 0, 1, 3, 7 and 15
// seconds. The next delay would be 16, which the cap turns into 10, but no sixth attempt follows.
TEST_F(BackOff, RetryableAttemptsFollowTheGrowingWaits) {
    std::vector<double> at;
    std::vector<int> indexes;
    ExponentialBackOff backOff(
        [&](const std::string& loopId, int index) {
            EXPECT_EQ(loopId.size(), 32u);
            at.push_back(Now());
            indexes.push_back(index);
            return AsyncResult::FAILED_RETRYABLE;
        },
        1, 10, 2, 5);
    EXPECT_TRUE(backOff.HasSucceeded());  // never started
    // Taken before Start, because attempt 0 already happens inside that call.
    double start = Now();
    auto run = backOff.Start();
    RunUntil(run);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.Result());
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
    std::vector<double> expected = {0, 1, 3, 7, 15};
    ASSERT_EQ(at.size(), expected.size());
    // A wait can only end on a frame, so an attempt may come slightly later than the exact second.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - start, expected[i], 0.05) << i;
    EXPECT_EQ(backOff.RepetitionIndex(), 5);
    EXPECT_TRUE(backOff.HasFailed());
    EXPECT_FLOAT_EQ(backOff.CurrentDelay(), 10);  // grown after the last wait, capped
}

// With -1 as the limit only an answer can end these runs. The attempt index picks the answer, so
// each list needs one entry for every expected attempt.
TEST_F(BackOff, AnswersEndTheRun) {
    struct Case {
        std::vector<AsyncResult> answers;
        bool result;
        int attempts;
    };
    std::vector<Case> cases = {
        {{AsyncResult::FAILED_DEFINITE}, false, 1},
        {{AsyncResult::SUCCEEDED}, true, 1},
        {{AsyncResult::FAILED_RETRYABLE, AsyncResult::SUCCEEDED}, true, 2},
        {{AsyncResult::FAILED_RETRYABLE, AsyncResult::FAILED_DEFINITE}, false, 2},
    };
    for (auto& c : cases) {
        int attempts = 0;
        ExponentialBackOff backOff(
            [&](const std::string&, int i) {
                ++attempts;
                return c.answers[i];
            },
            0.5f, 1, 2, -1);
        auto run = backOff.Start();
        RunUntil(run);
        EXPECT_EQ(run.Result(), c.result);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(backOff.HasSucceeded(), c.result);
    }
    // The value 7 is no member of the enum. As the first attempt runs inside Start, the exception
    // leaves Start itself and not the returned task.
    ExponentialBackOff bad([](const std::string&, int) { return static_cast<AsyncResult>(7); }, 1, 1, 1, 1);
    EXPECT_THROW(bad.Start(), std::out_of_range);
}

// Attempts 1 to 5 ask for a retry and the sixth succeeds, which makes five waits: 1, 2, then 4
// capped to 3, and 3 from there on.
TEST_F(BackOff, CapMultiplierAndNoLimit) {
    int attempts = 0;
    std::vector<float> delays;
    ExponentialBackOff backOff(
        [&](const std::string&, int) {
            ++attempts;
            return attempts < 6 ? AsyncResult::FAILED_RETRYABLE : AsyncResult::SUCCEEDED;
        },
        1, 3, 2, -1);
    auto run = backOff.Start();
    while (!run.IsCompleted()) {
        delays.push_back(backOff.CurrentDelay());
        // `n` is a copy of the count before the frames run, so the loop stops after the very next
        // attempt and reads each delay exactly once. The second condition covers the end of the
        // run.
        Engine::EngineLoop::RunFramesUntil([&, n = attempts] { return attempts != n || run.IsCompleted(); },
                                           60 * 10);
    }
    EXPECT_TRUE(run.Result());
    EXPECT_EQ(delays, (std::vector<float>{1, 2, 3, 3, 3}));
    // A multiplier below 1 shrinks the waits.
    ExponentialBackOff shrinking([](const std::string&, int) { return AsyncResult::FAILED_RETRYABLE; }, 4, 10,
                                 0.5f, 3);
    auto second = shrinking.Start();
    RunUntil(second);
    EXPECT_FLOAT_EQ(shrinking.CurrentDelay(), 1);  // 4, then 2, then 1
}

// Both runs share one object and its state. The old run wakes from its wait, makes no attempt of
// its own and answers with the state the newer run has left.
TEST_F(BackOff, StartDuringAWaitSupersedesTheRun) {
    int attempts = 0;
    ExponentialBackOff backOff(
        [&](const std::string&, int) {
            ++attempts;
            return attempts == 1 ? AsyncResult::FAILED_RETRYABLE : AsyncResult::SUCCEEDED;
        },
        2, 2, 1, 5);
    auto first = backOff.Start();
    EXPECT_FALSE(first.IsCompleted());  // waiting 2 s
    // Copied before the second Start, which gives the object a new id.
    std::string firstLoop = backOff.LoopId();
    auto second = backOff.Start();  // attempt 2 succeeds at once
    EXPECT_NE(backOff.LoopId(), firstLoop);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Result());
    RunUntil(first);
    EXPECT_TRUE(first.Result());  // the new run's HasSucceeded
    EXPECT_EQ(attempts, 2);       // no further attempt from the old run
}

// The last two arguments are the time-out of an attempt and the number of attempts. `pending`
// keeps the source of each attempt, so the test decides when, and whether, an attempt is answered.
TEST_F(BackOff, AsyncAttemptsRaceTheirTimeOut) {
    std::vector<Engine::TaskCompletionSource<AsyncResult>> pending;
    ExponentialBackOffAsync backOff(
        [&](const std::string&, int) {
            pending.emplace_back();
            return pending.back().GetTask();
        },
        1, 1, 1, 500, 3);
    auto run = backOff.Start();
    // Attempt 0 never answers in time: the time-out counts as retryable, then attempt 1 starts.
    Engine::EngineLoop::RunFramesUntil([&] { return pending.size() == 2; }, 600);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(backOff.RepetitionIndex(), 1);
    pending[0].SetResult(AsyncResult::SUCCEEDED);  // late: ignored
    EXPECT_FALSE(run.IsCompleted());
    pending[1].SetResult(AsyncResult::SUCCEEDED);
    RunUntil(run);
    EXPECT_TRUE(run.Result());

    // Superseded during an attempt: the old run answers false.
    pending.clear();
    // `pending` was emptied just before, so index 0 is the attempt of `old` and index 1 that of
    // `fresh`. The old attempt is answered while the fresh one is still open, and its success must
    // not count for either run.
    auto old = backOff.Start();
    auto fresh = backOff.Start();
    pending[0].SetResult(AsyncResult::SUCCEEDED);
    RunUntil(old);
    EXPECT_FALSE(old.Result());
    pending[1].SetResult(AsyncResult::SUCCEEDED);
    RunUntil(fresh);
    EXPECT_TRUE(fresh.Result());

    // A faulted attempt ends the run with its error.
    ExponentialBackOffAsync throwing(
        [](const std::string&, int) -> Engine::Task<AsyncResult> {
            // The error sits in the attempt's task, so Start returns normally here and the
            // exception appears only when the result of the run is read.
            return Engine::Tasks::FromException<AsyncResult>(
                std::make_exception_ptr(std::runtime_error("boom")));
        },
        1, 1, 1, 500, 3);
    auto failed = throwing.Start();
    RunUntil(failed);
    EXPECT_THROW(failed.Result(), std::runtime_error);
}

}  // namespace
