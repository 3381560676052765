#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "foundation/executor/ArgumentNullException.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "tests/foundation/ServicesRun.h"

using Zarvex::Executor::ArgumentNullException;
using Zarvex::Executor::MainThreadExecutor;
using Lines = std::vector<std::string>;

namespace {

class Executor : public Tests::ServicesRun {
protected:
    void SetUp() override {
        ServicesRun::SetUp();
        Start({Tests::ExecutorName});
        executor = Service<MainThreadExecutor>();
        ASSERT_NE(executor, nullptr);
        log.Take();
    }
    MainThreadExecutor* executor = nullptr;
};

// Each queue runs at its own phase of the frame: physics step, update, late update.
TEST_F(Executor, EachQueueRunsAtItsPhaseInAdditionOrder) {
    std::vector<std::string> ran;
    executor->ExecuteInLateUpdate([&] { ran.push_back("late1"); });
    executor->ExecuteInUpdate([&] { ran.push_back("update1"); });
    executor->ExecuteInFixedUpdate([&] { ran.push_back("fixed1"); });
    executor->ExecuteInUpdate([&] { ran.push_back("update2"); });
    EXPECT_TRUE(ran.empty());
    clock->SetFrameStepSeconds(0.02);  // exactly one physics step per frame
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(ran, (Lines{"fixed1", "update1", "update2", "late1"}));
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(ran.size(), 4u);  // one-shot
}

// Work queued while a drain runs, by one of its actions, waits for the next drain.
TEST_F(Executor, ActionQueuedDuringADrainRunsInTheNextFrame) {
    std::vector<std::int64_t> frames;
    executor->ExecuteInUpdate([&] {
        frames.push_back(Engine::Time::frameCount());
        executor->ExecuteInUpdate([&] { frames.push_back(Engine::Time::frameCount()); });
    });
    Engine::EngineLoop::RunFrame();
    ASSERT_EQ(frames.size(), 1u);
    Engine::EngineLoop::RunFrame();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(Executor, FocusQueueRunsOneShotsThenPersistentActionsWithTheNewState) {
    std::vector<std::string> ran;
    executor->ExecuteOnEachApplicationFocus(
        [&](bool on) { ran.push_back(std::string("each:") + (on ? "on" : "off")); });
    executor->ExecuteOnApplicationFocus(
        [&](bool on) { ran.push_back(std::string("once:") + (on ? "on" : "off")); });
    Engine::Application::SetFocus(false);
    Engine::EngineLoop::RunFrame();
    Engine::Application::SetFocus(true);
    EXPECT_EQ(ran, (Lines{"once:off", "each:off", "each:on"}));
}

// A focus change made by a focus action does not drain the queue again from inside itself.
TEST_F(Executor, FocusChangeFromAFocusActionWaitsForTheNextChange) {
    std::vector<std::string> ran;
    executor->ExecuteOnApplicationFocus([&](bool on) {
        ran.push_back(std::string("first:") + (on ? "on" : "off"));
        executor->ExecuteOnApplicationFocus(
            [&](bool on2) { ran.push_back(std::string("second:") + (on2 ? "on" : "off")); });
        Engine::Application::SetFocus(true);
    });
    Engine::Application::SetFocus(false);
    EXPECT_EQ(ran, (Lines{"first:off"}));
    Engine::Application::SetFocus(false);
    EXPECT_EQ(ran, (Lines{"first:off", "second:off"}));
}

TEST_F(Executor, ResetDropsOneShotAndPersistentActions) {
    int runs = 0;
    executor->ExecuteInUpdate([&] { ++runs; });
    executor->ExecuteInLateUpdate([&] { ++runs; });
    executor->ExecuteInFixedUpdate([&] { ++runs; });
    executor->ExecuteOnApplicationFocus([&](bool) { ++runs; });
    executor->ExecuteOnEachApplicationFocus([&](bool) { ++runs; });
    executor->ResetService();
    Engine::EngineLoop::RunFrames(3);
    Engine::Application::SetFocus(false);
    Engine::Application::SetFocus(true);
    EXPECT_EQ(runs, 0);
    // The queues still take new work.
    executor->ExecuteInUpdate([&] { ++runs; });
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(runs, 1);
}

// A reset from inside a drain stops that drain after the running action.
TEST_F(Executor, ResetDuringADrainDropsTheRestOfIt) {
    std::vector<int> ran;
    executor->ExecuteInUpdate([&] {
        ran.push_back(1);
        executor->ResetService();
    });
    executor->ExecuteInUpdate([&] { ran.push_back(2); });
    Engine::EngineLoop::RunFrames(2);
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST_F(Executor, AbsentActionIsAnArgumentErrorAndQueuesNothing) {
    int runs = 0;
    executor->ExecuteInUpdate([&] { ++runs; });
    try {
        executor->ExecuteInUpdate(nullptr);
        FAIL() << "no exception";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
    EXPECT_THROW(executor->ExecuteOnEachApplicationFocus(nullptr), ArgumentNullException);
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(runs, 1);
    Engine::Application::SetFocus(false);  // no absent persistent action crashes the drain
}

// A throwing action is written on the exception channel; the rest of its drain still runs.
TEST_F(Executor, ThrowingActionDoesNotStopItsNeighbours) {
    std::vector<std::string> ran;
    executor->ExecuteInUpdate([&] { ran.push_back("before"); });
    executor->ExecuteInUpdate([] { throw std::runtime_error("boom"); });
    executor->ExecuteInUpdate([&] { ran.push_back("after"); });
    executor->ExecuteOnApplicationFocus([](bool) { throw std::logic_error("focus boom"); });
    executor->ExecuteOnEachApplicationFocus([&](bool) { ran.push_back("each"); });
    Engine::EngineLoop::RunFrame();
    Engine::Application::SetFocus(false);
    EXPECT_EQ(ran, (Lines{"before", "after", "each"}));
    EXPECT_EQ(log.Take(), (Lines{"exception: [MainThreadExecutor] An action failed: boom",
                                 "exception: [MainThreadExecutor] An action failed: focus boom"}));
}

Engine::Routine CountFrames(std::vector<std::int64_t>& frames) {
    for (int i = 0; i < 3; ++i) {
        frames.push_back(Engine::Time::frameCount());
        co_await Engine::WaitForNextFrame{};
    }
}

TEST_F(Executor, RoutineStartsAtTheNextUpdateDrainAndStopsWithStopAllRoutines) {
    std::vector<std::int64_t> frames;
    executor->ExecuteRoutine(CountFrames(frames));
    EXPECT_TRUE(frames.empty());
    Engine::EngineLoop::RunFrame();
    const std::int64_t first = Engine::Time::frameCount();
    Engine::EngineLoop::RunFrame();
    executor->StopAllRoutines();
    Engine::EngineLoop::RunFrames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{first, first + 1}));
}

// ---- RunTask ----

struct Resumed {
    std::thread::id thread;
    int value = 0;
    bool done = false;
};

Engine::Task<> AwaitThroughExecutor(MainThreadExecutor* executor, Engine::Task<int> work, Resumed& out) {
    out.value = co_await executor->RunTask(work);
    out.thread = std::this_thread::get_id();
    out.done = true;
}

TEST_F(Executor, RunTaskOfWorkerResultResumesOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    Resumed fromMain;
    auto work = Engine::Tasks::Run([] { return 42; });
    auto waiting = AwaitThroughExecutor(executor, work, fromMain);

    // Called on a worker thread too: the caller's continuation still comes back on the main thread.
    Resumed fromWorker;
    Engine::Task<> workerSide;
    std::thread worker([&] {
        workerSide = AwaitThroughExecutor(executor, Engine::Tasks::Run([] { return 7; }), fromWorker);
    });
    worker.join();

    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return fromMain.done && fromWorker.done; }, 100000));
    EXPECT_EQ(fromMain.value, 42);
    EXPECT_EQ(fromMain.thread, mainThread);
    EXPECT_EQ(fromWorker.value, 7);
    EXPECT_EQ(fromWorker.thread, mainThread);
}

TEST_F(Executor, RunTaskOfAFinishedTaskCompletesAtTheNextUpdateDrain) {
    auto result = executor->RunTask(Engine::Tasks::FromResult(std::string("ready")));
    EXPECT_FALSE(result.IsCompleted());
    Engine::EngineLoop::RunFrame();
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.Result(), "ready");

    auto plain = executor->RunTask(Engine::Tasks::CompletedTask());
    Engine::EngineLoop::RunFrame();
    ASSERT_TRUE(plain.IsCompletedSuccessfully());
    EXPECT_TRUE(plain.Result());
}

// A failed or cancelled task ends the answer the same way (the ads service awaits it), and is logged.
TEST_F(Executor, RunTaskEndsTheAnswerLikeAFailedOrCancelledTask) {
    auto failed = executor->RunTask(
        Engine::Tasks::FromException<int>(std::make_exception_ptr(std::runtime_error("no fill"))));
    Engine::TaskCompletionSource<> pending;
    auto cancelled = executor->RunTask(pending.GetTask());
    Engine::EngineLoop::RunFrame();
    pending.SetCanceled();
    Engine::EngineLoop::RunFrame();

    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_EQ(log.Take(), (Lines{"exception: [MainThreadExecutor] The awaited task failed: no fill",
                                 "exception: [MainThreadExecutor] The awaited task was cancelled."}));
}

// The queues are not the continuation mechanism: a reset leaves an await that has begun alone,
// and one whose step was dropped before it began ends cancelled rather than waiting for ever.
TEST_F(Executor, ResetNeverStrandsARunTask) {
    Engine::TaskCompletionSource<int> slow;
    auto begun = executor->RunTask(slow.GetTask());
    Engine::EngineLoop::RunFrame();  // its await has begun
    auto dropped = executor->RunTask(Engine::Tasks::FromResult(1));
    executor->ResetService();
    slow.SetResult(5);
    Engine::EngineLoop::RunFrame();
    ASSERT_TRUE(begun.IsCompletedSuccessfully());
    EXPECT_EQ(begun.Result(), 5);
    EXPECT_TRUE(dropped.IsCanceled());
}

// ---- threads ----

// 8 threads add 10,000 actions each while the main thread runs frames: every action runs once,
// on the main thread, and each thread's actions run in that thread's order.
TEST_F(Executor, ManyThreadsAddingActionsAllRunOnceInOrderOnTheMainThread) {
    constexpr int Threads = 8;
    constexpr int PerThread = 10000;
    std::vector<std::vector<int>> seen(Threads);
    std::atomic<int> offMain{0};
    int total = 0;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < PerThread; ++i) {
                executor->ExecuteInUpdate([&, t, i] {
                    if (!Engine::IsMainThread()) ++offMain;
                    seen[t].push_back(i);
                    ++total;
                });
            }
        });
    }
    go = true;
    // Frames run while the threads add; RunFramesUntil bounds the loop.
    bool allRan = Engine::EngineLoop::RunFramesUntil([&] { return total == Threads * PerThread; }, 1000000);
    for (auto& thread : threads) thread.join();
    if (!allRan) Engine::EngineLoop::RunFrame();
    Engine::EngineLoop::RunFrames(2);
    EXPECT_EQ(total, Threads * PerThread);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < Threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(PerThread)) << "thread " << t;
        for (int i = 0; i < PerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

}  // namespace
