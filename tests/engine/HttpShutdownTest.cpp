/*
 * Checks that stopping a transfer loop, aborting all requests or ending a run gives every pending
 * request an outcome without waiting for the network. A resolver that hangs on one host name keeps
 * lookups stuck for as long as a test needs. The tests wait until a lookup is stuck, stop or
 * abort, and then drain the main-thread queue or shut the engine loop down to have the outcomes
 * delivered. The last test covers the queue itself once it is closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/EngineLoop.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/HttpTransferLoop.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/HangingResolver.h"
#include "tests/fakes/MainThreadPump.h"

using Engine::HttpRequest;
using Engine::HttpResult;
using Fakes::HangingResolver;
using namespace std::chrono_literals;

// Ending a run or the program never waits for the network: requests in flight end as aborted,
// even during a host name lookup that hangs, and the waits on them end with them.
namespace {

// The .invalid domain is reserved, so no real host can have this name.
const std::string HangingUrl = "http://lookup.hang.invalid/";

class HttpShutdown : public ::testing::Test {
protected:
    void SetUp() override { Engine::MarkMainThread(); }
    void TearDown() override {
        // Requests are aborted and delivered before the lookups are released, so a freed lookup
        // finds no request still in flight.
        HttpRequest::AbortAll();
        Fakes::MainThreadPump::RunUntil([] { return HttpRequest::InFlightCount() == 0; });
        HangingResolver::ReleaseAll();
    }
};

TEST_F(HttpShutdown, StoppingTheLoopDoesNotWaitForAHangingLookup) {
    Engine::HttpTransferLoop loop;
    auto transfer = std::make_unique<Engine::HttpTransfer>();
    transfer->Url = HangingUrl;
    std::optional<Engine::HttpTransfer::Outcome> outcome;
    transfer->OnFinished = [&](Engine::HttpTransfer::Outcome o) { outcome = std::move(o); };
    loop.Start(std::move(transfer));
    // Stopping earlier might hit a transfer whose lookup had not begun, which would prove nothing
    // about a hanging one.
    ASSERT_TRUE(HangingResolver::WaitUntilWaiting(1, 20s));

    loop.Stop();
    // The lookup still hangs: the stop did not wait for it.
    EXPECT_EQ(HangingResolver::Waiting(), 1);
    // Outcomes are posted to the main thread, so they are seen only after a drain.
    Engine::DrainMainThreadQueue();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->Result, HttpResult::Aborted);

    // A stopped loop ends what comes later at once.
    auto late = std::make_unique<Engine::HttpTransfer>();
    late->Url = HangingUrl;
    late->OnFinished = [&](Engine::HttpTransfer::Outcome o) { outcome = std::move(o); };
    loop.Start(std::move(late));
    Engine::DrainMainThreadQueue();
    // A transfer started after the stop is a connection error, while one cut off by the stop is
    // aborted.
    EXPECT_EQ(outcome->Result, HttpResult::ConnectionError);
    EXPECT_EQ(outcome->Error, "The HTTP client has shut down");
}

TEST_F(HttpShutdown, AbortAllEndsEveryRequestInFlightWhileOthersGoOn) {
    Fakes::FakeHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.Hold("/held");
    auto hanging = HttpRequest::Get(HangingUrl);
    auto held = HttpRequest::Get(server.Url("/held"));
    hanging->Send();
    held->Send();
    ASSERT_TRUE(HangingResolver::WaitUntilWaiting(1, 20s));
    ASSERT_TRUE(server.WaitForHeld(1));
    EXPECT_EQ(HttpRequest::InFlightCount(), 2);

    EXPECT_EQ(HttpRequest::AbortAll(), 2);
    // A lower bound, as the queue may hold other work besides the two completions.
    EXPECT_GE(Engine::DrainMainThreadQueue(), 2);
    EXPECT_EQ(hanging->Result(), HttpResult::Aborted);
    EXPECT_EQ(held->Result(), HttpResult::Aborted);
    EXPECT_EQ(HttpRequest::InFlightCount(), 0);
    EXPECT_EQ(HttpRequest::AbortAll(), 0);

    // The HTTP thread is not held by the lookup it left running.
    server.ReleaseAll();
    server.SetReply("/next", Fakes::FakeReply::Text("ok"));
    auto next = HttpRequest::Get(server.Url("/next"));
    next->Send();
    ASSERT_TRUE(Fakes::MainThreadPump::RunUntil([&] { return next->IsDone(); }));
    EXPECT_EQ(next->Result(), HttpResult::Success);
    EXPECT_EQ(HangingResolver::Waiting(), 1);
}

// The coroutine takes the URL by value and keeps the request and the completion source in its
// frame while it waits. The handler has its own copy of the source, through which it ends the
// wait.
Engine::Task<HttpResult> AwaitRequest(std::string url) {
    auto request = HttpRequest::Get(std::move(url));
    Engine::TaskCompletionSource<HttpResult> done;
    request->Send([done](HttpRequest& finished) mutable { done.TrySetResult(finished.Result()); });
    co_return co_await done.GetTask();
}

TEST_F(HttpShutdown, TheEndOfARunEndsTheWaitsOnRequestsAndPoolJobs) {
    Engine::SceneManager::ClearSceneList();
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    auto waiting = AwaitRequest(HangingUrl);
    ASSERT_TRUE(HangingResolver::WaitUntilWaiting(1, 20s));
    bool jobDone = false;
    // The job sleeps for 20 ms so that it is likely still running when the shutdown begins. Its
    // completion handler must have run by the time Shutdown returns.
    auto job = Engine::Tasks::Run([] {
        std::this_thread::sleep_for(20ms);
        return 7;
    });
    job.OnCompleted([&] { jobDone = true; });
    EXPECT_FALSE(waiting.IsCompleted());

    Engine::EngineLoop::Shutdown();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.Result(), HttpResult::Aborted);
    EXPECT_TRUE(jobDone);
    EXPECT_EQ(HttpRequest::InFlightCount(), 0);
}

// Run in a child process: a closed queue cannot be opened again.
TEST(MainThreadQueueDeathTest, AClosedQueueDropsWhatItHoldsAndEveryLaterPost) {
    // The "threadsafe" style starts the test binary anew for the child, instead of going on from a
    // fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The weak pointer expires only if closing destroys the waiting closure, which holds the last
    // reference. The late post would abort the child if it ever ran. Exit code 0 thus needs a
    // dropped closure, an empty drain and a queue that reports itself closed.
    EXPECT_EXIT(
        {
            Engine::MarkMainThread();
            auto held = std::make_shared<int>(0);
            std::weak_ptr<int> watch = held;
            Engine::PostToMainThread([held] { ++*held; });
            held = nullptr;
            Engine::CloseMainThreadQueue();
            bool dropped = watch.expired();
            std::thread late([] { Engine::PostToMainThread([] { std::abort(); }); });
            late.join();
            int ran = Engine::DrainMainThreadQueue();
            std::exit(dropped && ran == 0 && Engine::IsMainThreadQueueClosed() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
