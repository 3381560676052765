/*
 * Pins down when task code runs, on which thread and in which frame, and how results, failures and
 * cancellation reach those who wait. A coroutine runs at once up to its first unfinished wait; the
 * tests then complete its source or step the engine and check what followed. Completion on the
 * main thread resumes waiters inside the completing call, while completion on another thread is
 * posted and waits for a frame. Delays follow the engine clock, so their end can be checked as an
 * exact frame number.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;
using Steps = std::vector<std::string>;

class Tasks_ : public EngineFixture {};

namespace {
// The name is taken by value because the coroutine may outlive the caller's temporary; the list
// behind the pointer must outlive the task. Returning v + 1 tells this task's result from the
// source's, 41 becoming 42. If t fails or is cancelled, co_await throws, the second entry is never
// written and the returned task ends the same way.
Task<int> AwaitAndRecord(Task<int> t, Steps* steps, std::string name) {
    steps->push_back(name + " waits");
    int v = co_await t;
    steps->push_back(name + " got " + std::to_string(v));
    co_return v + 1;
}
}  // namespace

TEST_F(Tasks_, EagerUpToTheFirstRealWaitAndFinishedAwaitsGoOnAtOnce) {
    Steps steps;
    // State comes in as parameters, which are copied into the coroutine frame. Captures would stay
    // in the lambda object and dangle if it went away before the coroutine finished.
    auto body = [](Steps* s, Task<int> ready) -> Task<> {
        s->push_back("start");
        int v = co_await ready;  // finished: no suspension
        s->push_back("ready " + std::to_string(v));
        co_await Tasks::Delay(0);
        s->push_back("after 0 ms");
    };
    Task<> t = body(&steps, Tasks::FromResult(5));
    // No frame has run, so a delay of 0 ms must count as already finished.
    EXPECT_EQ(steps, (Steps{"start", "ready 5", "after 0 ms"}));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(Tasks_, SeveralAwaitersResumeInOrderWithTheSameResult) {
    Steps steps;
    TaskCompletionSource<int> source;
    Task<int> a = AwaitAndRecord(source.GetTask(), &steps, "a");
    Task<int> b = AwaitAndRecord(source.GetTask(), &steps, "b");
    EXPECT_FALSE(a.IsCompleted());
    source.SetResult(41);
    // Completed on the main thread: both ran inside SetResult, in the order they began waiting.
    EXPECT_EQ(steps, (Steps{"a waits", "b waits", "a got 41", "b got 41"}));
    EXPECT_EQ(a.Result(), 42);
    EXPECT_EQ(b.Result(), 42);
    // A source completes once: the Try form reports a second attempt, the plain form throws.
    EXPECT_FALSE(source.TrySetResult(1));
    EXPECT_THROW(source.SetResult(1), std::logic_error);
}

TEST_F(Tasks_, FailuresAndCancellationReachEveryAwaiter) {
    struct Case {
        const char* name;
        std::function<void(TaskCompletionSource<int>&)> finish;
        TaskStatus status;
        const char* caught;
    };
    const Case cases[] = {
        {"exception", [](auto& s) { s.SetException(std::make_exception_ptr(std::runtime_error("bad"))); },
         TaskStatus::Faulted, "bad"},
        {"cancel", [](auto& s) { s.SetCanceled(); }, TaskStatus::Canceled, "canceled"},
    };
    for (const Case& c : cases) {
        TaskCompletionSource<int> source;
        auto catcher = [](Task<int> t) -> Task<std::string> {
            // co_await rethrows the source's outcome, which turns failure and cancellation alike
            // into text that can be compared.
            try {
                co_await t;
                co_return std::string("no throw");
            } catch (const TaskCanceledException&) {
                co_return std::string("canceled");
            } catch (const std::exception& e) {
                co_return std::string(e.what());
            }
        };
        Task<std::string> first = catcher(source.GetTask());
        // The second waiter shows that the first one does not use up the exception.
        Task<std::string> second = catcher(source.GetTask());
        c.finish(source);
        EXPECT_EQ(source.GetTask().Status(), c.status) << c.name;
        EXPECT_EQ(first.Result(), c.caught) << c.name;
        EXPECT_EQ(second.Result(), c.caught) << c.name;
    }
}

TEST_F(Tasks_, ThrowingInsideATaskFaultsItAndCanceledExceptionCancelsIt) {
    auto fails = []() -> Task<int> {
        co_await Tasks::Yield();
        throw std::runtime_error("inside");
    };
    auto cancels = [](CancellationToken token) -> Task<> {
        co_await Tasks::Yield();
        token.ThrowIfCancellationRequested();
    };
    CancellationTokenSource cts;
    Task<int> f = fails();
    Task<> c = cancels(cts.Token());
    // Both coroutines are parked at Yield, so the token is already cancelled when the next frame
    // resumes them and the check throws.
    cts.Cancel();
    EngineLoop::RunFrame();
    EXPECT_TRUE(f.IsFaulted());
    EXPECT_EQ(TaskBase::Describe(f.Exception()), "inside");
    // Result rethrows the stored exception with its original type.
    EXPECT_THROW(f.Result(), std::runtime_error);
    EXPECT_TRUE(c.IsCanceled());
}

TEST_F(Tasks_, DroppedCompletionSourceCancelsItsWaiters) {
    Steps steps;
    Task<int> waiter;
    {
        // The source ends with this block without a result, while the waiting task lives on
        // outside it.
        TaskCompletionSource<int> source;
        waiter = AwaitAndRecord(source.GetTask(), &steps, "w");
    }
    EXPECT_TRUE(waiter.IsCanceled());
    EXPECT_EQ(steps, (Steps{"w waits"}));
}

TEST_F(Tasks_, DelayRunsOnTheEngineClockAndIgnoresTimeScale) {
    // A delay counted in scaled time would never end at scale 0.
    Time::SetTimeScale(0.0f);
    Task<> d = Tasks::Delay(1000);
    std::int64_t doneAt = -1;
    // The callback notes the frame in which the delay finished, independently of when the loop
    // below notices. The limit of 200 frames keeps a delay that never ends from hanging the test.
    d.OnCompleted([&] { doneAt = Time::frameCount(); });
    EngineLoop::RunFramesUntil([&] { return d.IsCompleted(); }, 200);
    EXPECT_EQ(doneAt, 60) << "60 frames of 1/60 s";
    EXPECT_TRUE(d.IsCompletedSuccessfully());

    // Moving the clock by hand works too: a 10 s time-out costs one frame.
    Task<> longer = Tasks::Delay(10'000);
    clock->AdvanceSeconds(10.0);
    EngineLoop::RunFrame();
    EXPECT_TRUE(longer.IsCompletedSuccessfully());
}

TEST_F(Tasks_, DelayAndCancelAfterHonourTokens) {
    CancellationTokenSource cts;
    Task<> d = Tasks::Delay(5000, cts.Token());
    EngineLoop::RunFrames(3);
    cts.Cancel();
    // No frame runs after Cancel: the waiting delay is cancelled inside that call.
    EXPECT_TRUE(d.IsCanceled());
    EXPECT_TRUE(Tasks::Delay(10, cts.Token()).IsCanceled()) << "an already cancelled token";

    CancellationTokenSource timed;
    timed.CancelAfter(500);
    // A delay of -1 has no end of its own, so only the token can finish it, after 500 ms or 30
    // frames.
    Task<> waiting = Tasks::Delay(-1, timed.Token());
    EngineLoop::RunFramesUntil([&] { return waiting.IsCompleted(); }, 100);
    EXPECT_TRUE(waiting.IsCanceled());
    // The 3 frames run earlier in this test count too.
    EXPECT_EQ(Time::frameCount(), 3 + 30);
    EXPECT_TRUE(Tasks::Delay(-1).IsCanceled()) << "nothing could ever end it";
}

TEST_F(Tasks_, WhenAnyReturnsTheFirstAndTheLosersRunOn) {
    Steps steps;
    auto slowLogin = [](Steps* s) -> Task<int> {
        co_await Tasks::Delay(2000);
        s->push_back("late login stored its token");
        co_return 1;
    };
    Task<int> login = slowLogin(&steps);
    Task<> timeout = Tasks::Delay(500);
    Task<TaskBase> any = Tasks::WhenAny(login, timeout);
    EngineLoop::RunFramesUntil([&] { return any.IsCompleted(); }, 500);
    // The time-out wins at 500 ms against 2000 ms.
    EXPECT_TRUE(any.Result() == timeout);
    EXPECT_TRUE(steps.empty());
    // Losing does not cancel the login: its side effects still happen later, which callers using
    // WhenAny as a time-out must allow for.
    EngineLoop::RunFramesUntil([&] { return login.IsCompleted(); }, 500);
    EXPECT_EQ(steps, (Steps{"late login stored its token"}));

    std::vector<Task<int>> typed{Tasks::FromResult(3), Tasks::FromResult(4)};
    // The first Result gives the winning task, the second its value. With both already finished,
    // the earlier in the list wins.
    EXPECT_EQ(Tasks::WhenAny(typed).Result().Result(), 3);
    // An empty list can have no winner, so it faults; WhenAll on an empty list succeeds.
    EXPECT_TRUE(Tasks::WhenAny(std::vector<TaskBase>{}).IsFaulted());
}

TEST_F(Tasks_, WhenAllGathersResultsOrTheFirstFailure) {
    TaskCompletionSource<int> a, b;
    Task<std::vector<int>> all = Tasks::WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    // Finished in reverse order on purpose: results follow the list's order, giving {1, 2}, not
    // the order of completion.
    b.SetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult(1);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<> c, d, e;
    Task<> mixed = Tasks::WhenAll(c.GetTask(), d.GetTask(), e.GetTask());
    // The cancellation comes first, yet the exception decides the outcome: a failure outranks a
    // cancellation.
    d.SetCanceled();
    c.SetException(std::make_exception_ptr(std::runtime_error("first")));
    e.SetResult();
    EXPECT_TRUE(mixed.IsFaulted());
    EXPECT_EQ(TaskBase::Describe(mixed.Exception()), "first");
    EXPECT_TRUE(Tasks::WhenAll(std::vector<TaskBase>{}).IsCompletedSuccessfully());
}

TEST_F(Tasks_, CompletionOnAnotherThreadResumesOnTheMainThreadAtTheFrame) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    auto awaiter = [](Task<int> t, std::thread::id* where) -> Task<int> {
        int v = co_await t;
        *where = std::this_thread::get_id();
        co_return v;
    };
    Task<int> result = awaiter(source.GetTask(), &resumedOn);
    // The worker completes the same task through its own copy of the source. Joining first ensures
    // the result is set, so the task is unfinished below only because its continuation waits for a
    // frame.
    std::thread([source] { source.SetResult(9); }).join();
    EXPECT_FALSE(result.IsCompleted()) << "posted, not run on the worker";
    EngineLoop::RunFrame();
    EXPECT_EQ(result.Result(), 9);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(Tasks_, RunOffloadsToAWorkerAndComesBackOnTheMainThread) {
    auto work = []() -> Task<std::string> {
        // The body starts on the caller's thread, so this is the main thread's id.
        std::thread::id main = std::this_thread::get_id();
        std::thread::id worker = co_await Tasks::Run([] { return std::this_thread::get_id(); });
        bool back = std::this_thread::get_id() == main;
        co_return std::string(worker != main ? "worker" : "main") +
            (back ? ", back on main" : ", stayed away");
    };
    Task<std::string> t = work();
    Task<> failing = Tasks::Run([] { throw std::runtime_error("worker failed"); });
    // The worker runs in real time while frames pass on the engine clock, so the limit is a
    // generous number of frames rather than a duration.
    EngineLoop::RunFramesUntil([&] { return t.IsCompleted() && failing.IsCompleted(); }, 100000);
    EXPECT_EQ(t.Result(), "worker, back on main");
    EXPECT_EQ(TaskBase::Describe(failing.Exception()), "worker failed");
}

TEST_F(Tasks_, YieldResumesAtTheNextFrame) {
    std::int64_t at = -1;
    auto body = [](std::int64_t* at) -> Task<> {
        co_await Tasks::Yield();
        *at = Time::frameCount();
    };
    EngineLoop::RunFrame();
    // Runs up to Yield during frame 1, so the value is still -1 until the next frame sets it to 2.
    Task<> t = body(&at);
    EXPECT_EQ(at, -1);
    EngineLoop::RunFrame();
    EXPECT_EQ(at, 2);
}

TEST_F(Tasks_, UnobservedFailureReachesTheHandler) {
    std::vector<std::string> seen;
    TaskBase::SetUnobservedHandler([&](std::exception_ptr e) { seen.push_back(TaskBase::Describe(e)); });
    { Tasks::FromException(std::make_exception_ptr(std::runtime_error("nobody looked"))); }
    {
        Task<> looked = Tasks::FromException(std::make_exception_ptr(std::runtime_error("seen")));
        // Reading the exception counts as observing it, so this task does not reach the handler
        // when dropped.
        looked.Exception();
    }
    // The handler refers to the local list and must be removed before that list goes out of scope.
    TaskBase::SetUnobservedHandler(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"nobody looked"}));
}

TEST_F(Tasks_, FourThreadsPostingAThousandEachRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 1000;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                PostToMainThread([&, t, i] {
                    // The lists need no lock because the posted calls run on the main thread only;
                    // the counter is atomic so that a call on a wrong thread is still counted
                    // properly.
                    if (!IsMainThread()) ++offMain;
                    seen[t].push_back(i);
                });
        });
    // With the threads joined, all 4000 calls are queued, and the single frame below has to run
    // every one of them.
    for (auto& th : threads) th.join();
    EngineLoop::RunFrame();
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}
