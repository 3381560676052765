/*
 * Pins down how the Firebase, GameAnalytics and Adjust classes behave when driven by a simulated
 * engine clock. Tests script an outcome and a delay through Configure, make the calls a game would
 * make, run frames, then read back what was recorded. The recorded state is static, so SetUp
 * resets it before each test. Some calls come from a second thread, which is joined before the
 * records are read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/EngineLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "platform/adjust/Adjust.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseCrashlytics.h"
#include "platform/gameanalytics/GameAnalytics.h"

namespace {

using Platform::FirebaseDependencyStatus;

// Starts the engine with an empty scene list, so frames only move time and pending work forward.
class AnalyticsSdks : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::ClearSceneList();
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Engine::EngineLoop::Initialize(clock);
        Platform::FirebaseApp::Configure({});
        Platform::FirebaseAnalytics::ClearLogged();
        Platform::FirebaseCrashlytics::Reset();
        Platform::GameAnalytics::Reset();
        Platform::Adjust::Configure({});
    }
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        // Configuring again also cancels a dependency check still pending, so none leaks into the
        // next test.
        Platform::FirebaseApp::Configure({});
    }
    // Frames of 1/60 s until `ms` of engine time have passed.
    void RunFor(int ms) { Engine::EngineLoop::RunFrames(ms * 60 / 1000 + 1); }

    std::shared_ptr<Engine::SimulatedClockSource> clock;
};

TEST_F(AnalyticsSdks, DependencyCheckCompletesOnTheWorkerAfterItsDelayWithTheScriptedStatus) {
    struct Case {
        FirebaseDependencyStatus result;
    };
    for (Case c :
         {Case{FirebaseDependencyStatus::Available}, Case{FirebaseDependencyStatus::UnavailableMissing}}) {
        Platform::FirebaseApp::Configure({c.result, 500});
        // The callback runs on the worker thread while the test thread reads these, so both are
        // atomic; -1 means not called yet.
        std::atomic<bool> onWorker{false};
        std::atomic<int> seen{-1};
        auto task = Platform::FirebaseApp::CheckAndFixDependenciesAsync([&](FirebaseDependencyStatus status) {
            onWorker = Platform::FirebaseApp::IsWorkerThread();
            seen = static_cast<int>(status);
        });
        // This is 400 * 60 / 1000 + 1 = 25 frames, about 417 ms, still short of the scripted 500.
        RunFor(400);
        EXPECT_FALSE(task.IsCompleted());
        // Completion comes from another thread, so the test polls for it instead of counting on an
        // exact frame.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return task.IsCompleted(); }, 600));
        EXPECT_EQ(task.Result(), c.result);
        EXPECT_TRUE(onWorker.load());
        EXPECT_EQ(seen.load(), static_cast<int>(c.result));
    }
    EXPECT_EQ(Platform::FirebaseApp::CheckCount(), 1);  // counted since the last Configure
}

TEST_F(AnalyticsSdks, ADependencyCheckThatNeverCompletesIsCancelledByTheNextConfigure) {
    // A delay of -1 means the check never ends by itself.
    Platform::FirebaseApp::Configure({FirebaseDependencyStatus::Available, -1});
    auto task = Platform::FirebaseApp::CheckAndFixDependenciesAsync();
    RunFor(5000);
    EXPECT_FALSE(task.IsCompleted());
    Platform::FirebaseApp::Configure({});
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(AnalyticsSdks, FirebaseRecordsEventsFromAnyThreadAndTheCrashSwitch) {
    Platform::FirebaseAnalytics::LogEvent("main", {{"text", "a"}, {"real", 1.5}, {"whole", std::int64_t{3}}});
    std::thread other([] { Platform::FirebaseAnalytics::LogEvent("other"); });
    // Joining here fixes the order of the two records: main is first, other second.
    other.join();
    auto logged = Platform::FirebaseAnalytics::Logged();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].parameters.size(), 3u);
    // std::get throws if the value was stored as another type, so this also proves that the real
    // number stayed a double.
    EXPECT_EQ(std::get<double>(logged[0].parameters[1].value), 1.5);
    EXPECT_EQ(logged[0].thread, std::this_thread::get_id());
    EXPECT_NE(logged[1].thread, std::this_thread::get_id());
    EXPECT_TRUE(logged[1].parameters.empty());

    EXPECT_FALSE(Platform::FirebaseCrashlytics::ReportUncaughtExceptionsAsFatal());
    Platform::FirebaseCrashlytics::SetReportUncaughtExceptionsAsFatal(true);
    EXPECT_TRUE(Platform::FirebaseCrashlytics::ReportUncaughtExceptionsAsFatal());
    // The count follows calls to the setter; the two reads don't add to it.
    EXPECT_EQ(Platform::FirebaseCrashlytics::SwitchCount(), 1);
}

TEST_F(AnalyticsSdks, GameAnalyticsDropsEventsBeforeInitialiseAndWhileSubmissionIsOff) {
    using Platform::GameAnalytics;
    // Dropped because Initialize hasn't run yet; the event is not kept for later.
    GameAnalytics::NewDesignEvent("early", 1);
    GameAnalytics::SetEnabledEventSubmission(false);
    GameAnalytics::Initialize();
    EXPECT_TRUE(GameAnalytics::IsInitialized());
    // Reports the submission switch as it stood at Initialize, so being initialized and being
    // allowed to send are separate.
    EXPECT_FALSE(GameAnalytics::InitializedWithSubmission());
    GameAnalytics::NewDesignEvent("off", 1);
    // Submission can be turned on after Initialize, and it affects only later events: off stays
    // lost.
    GameAnalytics::SetEnabledEventSubmission(true);
    GameAnalytics::NewDesignEvent("on", 2);
    GameAnalytics::NewBusinessEventGooglePlay("EUR", 99, "IAP", "coins", "shop");
    auto sent = GameAnalytics::Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].eventId, "on");
    EXPECT_EQ(sent[0].value, 2.0f);
    EXPECT_EQ(sent[1].kind, Platform::GameAnalyticsEvent::Kind::Business);
    EXPECT_EQ(sent[1].amount, 99);
    EXPECT_EQ(sent[1].cartType, "shop");
    // The two drops are early and off, for different reasons but in one count.
    EXPECT_EQ(GameAnalytics::DroppedCount(), 2);
}

TEST_F(AnalyticsSdks, AdjustStartFailsOrEnablesAfterItsDelayOrNever) {
    using Platform::Adjust;
    Platform::AdjustConfig config("token", Platform::AdjustEnvironment::Sandbox);

    // The first value is the error start will throw, the second the delay in milliseconds before
    // it becomes enabled.
    Adjust::Configure({std::string("no network"), 0});
    try {
        Adjust::start(config);
        // Reached only if start returns normally, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "start should have failed";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "no network");
    }
    // A start that throws must not leave the SDK marked as started.
    EXPECT_FALSE(Adjust::IsStarted());

    Adjust::Configure({std::nullopt, 750});
    Adjust::start(config);
    // Started is true at once, while enabled waits for the delay.
    EXPECT_TRUE(Adjust::IsStarted());
    // 43 frames are about 717 ms, under the 750 ms delay; the 7 frames of the next call bring it
    // to about 833 ms.
    RunFor(700);
    EXPECT_FALSE(Adjust::isEnabled());
    RunFor(100);
    EXPECT_TRUE(Adjust::isEnabled());
    EXPECT_EQ(Adjust::StartedConfig()->AppToken(), "token");

    Adjust::Configure({std::nullopt, -1});
    Adjust::start(config);
    RunFor(60000);
    // The earlier start had reached enabled, so this also shows that Configure cleared that state.
    EXPECT_FALSE(Adjust::isEnabled());
}

TEST_F(AnalyticsSdks, AdjustTracksEventsWithTheSessionParametersAndAdRevenueFromAnyThread) {
    using Platform::Adjust;
    // Session parameters belong to Adjust, not to one event, and must be set before the event is
    // tracked to go with it.
    Adjust::addSessionCallbackParameter("user_id_concat", "u|d");
    Platform::AdjustEvent event("evt");
    event.setTransactionId("t-1");
    event.addCallbackParameter("b", "2");
    event.addCallbackParameter("a", "1");
    event.setRevenue(1.98, "EUR");
    Adjust::trackEvent(event);
    // Removed after tracking on purpose: the recorded event must still hold its own copy.
    Adjust::removeSessionCallbackParameter("user_id_concat");
    std::thread other([] {
        Platform::AdjustAdRevenue revenue("applovin_max_sdk");
        revenue.setRevenue(0.01, "USD");
        Adjust::trackAdRevenue(revenue);
    });
    other.join();

    auto events = Adjust::TrackedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event.TransactionId(), "t-1");
    ASSERT_EQ(events[0].event.CallbackParameters().size(), 2u);
    // Parameters keep the order in which they were added, b before a, and are not sorted by name.
    EXPECT_EQ(events[0].event.CallbackParameters()[0].first, "b");
    EXPECT_EQ(*events[0].event.Revenue(), 1.98);
    ASSERT_EQ(events[0].sessionParameters.size(), 1u);
    EXPECT_TRUE(Adjust::SessionCallbackParameters().empty());
    auto revenues = Adjust::TrackedAdRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    // The record keeps the thread that made the call, so work isn't moved to the test's thread
    // first.
    EXPECT_NE(revenues[0].thread, std::this_thread::get_id());
    EXPECT_EQ(revenues[0].adRevenue.Currency(), "USD");
}

}  // namespace
