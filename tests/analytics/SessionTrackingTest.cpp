/*
 * Checks how the session count, the play times and the crash flag carry over between launches,
 * restarts and stored data in a legacy form. A test fills the preferences, launches, and reads the
 * result from SessionUtilities or from the preferences, which outlive a run and so link one launch
 * to the next. A run is closed with EndRun before another launch. Time is moved by hand through
 * the fixture's clock and AwayFor, so the tests don't wait in real time. The events are static, so
 * handlers are removed at the end of a test.
 */
#include "analytics/SessionDataCacheConverter.h"
#include "analytics/SessionUtilities.h"
#include "tests/analytics/AnalyticsFixture.h"

using Zarvex::Analytics::SessionDataCacheConverter;
using Zarvex::Analytics::SessionUtilities;

namespace {

using Sessions = AnalyticsFixture;

// Launch count and stored total across installs, upgrades from the legacy record and bad values.
TEST_F(Sessions, SessionNumberAndTotalAcrossLaunchesAndTheLegacyRecord) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int firstSession;
    };
    // The expected number is the stored count plus one. With 9 stored beside a legacy 7 the count
    // goes on to 10, so the two are not added. An unreadable record and a negative count both
    // start again at 1.
    const std::vector<Case> cases = {
        {"fresh install", [] {}, 1},
        {"legacy record of 7 sessions",
         [] {
             Prefs().SetString(SessionDataCacheConverter::LEGACY_RECORD_KEY,
                               R"({"value":{"nb_sessions":7}})");
         },
         8},
        {"stored 5, no legacy record", [] { Prefs().SetInt(SessionUtilities::SESSION_NUMBER_KEY, 5); }, 6},
        {"stored 9 above a legacy 7",
         [] {
             Prefs().SetInt(SessionUtilities::SESSION_NUMBER_KEY, 9);
             Prefs().SetString(SessionDataCacheConverter::LEGACY_RECORD_KEY,
                               R"({"value":{"nb_sessions":7}})");
         },
         10},
        {"broken legacy record",
         [] { Prefs().SetString(SessionDataCacheConverter::LEGACY_RECORD_KEY, "{nope"); }, 1},
        {"negative stored count", [] { Prefs().SetInt(SessionUtilities::SESSION_NUMBER_KEY, -4); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its count and its conversion mark in the preferences, and they
        // would otherwise be input for this one.
        Prefs().DeleteAll();
        c.prepare();
        ASSERT_TRUE(Launch());
        auto* sessions = Service<SessionUtilities>();
        EXPECT_EQ(sessions->SessionNumber(), c.firstSession);
        EXPECT_EQ(Prefs().GetInt(SessionUtilities::SESSION_NUMBER_KEY), c.firstSession);
        // The mark is set in all of the cases, even when there was no legacy record or it could
        // not be read.
        EXPECT_EQ(Prefs().GetInt(SessionDataCacheConverter::CONVERSION_DONE_KEY), 1);
        EXPECT_EQ(sessions->GetTotalPlayTime(), 0);
        EndRun();
    }
}

TEST_F(Sessions, MigrationTakesTheLegacyTotalOnceAndNeverLowersAStoredOne) {
    Prefs().SetFloat(SessionDataCacheConverter::LEGACY_TOTAL_PLAYTIME_KEY, 120.0f);
    ASSERT_TRUE(Launch());
    // The legacy key is removed once its total is taken over, so a later launch can't take it
    // again.
    EXPECT_FALSE(Prefs().HasKey(SessionDataCacheConverter::LEGACY_TOTAL_PLAYTIME_KEY));
    EXPECT_EQ(Service<SessionUtilities>()->GetTotalPlayTime(), 120);
    EndRun();

    Prefs().DeleteAll();
    Prefs().SetFloat(SessionUtilities::TOTAL_PLAYTIME_KEY, 500.0f);
    Prefs().SetFloat(SessionDataCacheConverter::LEGACY_TOTAL_PLAYTIME_KEY, 120.0f);
    ASSERT_TRUE(Launch());
    // The larger stored total stays as it is: neither replaced by 120 nor raised to 620.
    EXPECT_EQ(Service<SessionUtilities>()->GetTotalPlayTime(), 500);
    EXPECT_GE(Prefs().GetFloat(SessionUtilities::TOTAL_PLAYTIME_KEY), 500.0f);
}

TEST_F(Sessions, PlayTimesCountFocusTimeAndARestartStartsTheSessionClockAgain) {
    ASSERT_TRUE(Launch());
    auto* sessions = Service<SessionUtilities>();
    EXPECT_EQ(sessions->SessionNumber(), 1);
    EXPECT_EQ(sessions->SessionId().size(), 32u);
    EXPECT_EQ(sessions->SessionId().find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string firstId = sessions->SessionId();
    clock->AdvanceSeconds(100);
    // The clock was moved between frames; one frame lets the engine take in the new time before
    // the play times are read.
    Engine::EngineLoop::RunFrame();
    const int session = sessions->GetSessionPlayTime();
    EXPECT_GE(session, 100);
    EXPECT_EQ(sessions->GetTotalPlayTime(), session);

    // 700 s is beyond the 600 s limit, so coming back starts session 2 with a new id and a session
    // clock near zero, while the total goes on from where it was.
    AwayFor(700);  // the time away is not play time
    EXPECT_EQ(sessions->SessionNumber(), 2);
    EXPECT_NE(sessions->SessionId(), firstId);
    EXPECT_LE(sessions->GetSessionPlayTime(), 1);
    EXPECT_GE(sessions->GetTotalPlayTime(), session);
    EXPECT_LE(sessions->GetTotalPlayTime(), session + 1);
    clock->AdvanceSeconds(50);
    Engine::EngineLoop::RunFrame();
    const int total = sessions->GetTotalPlayTime();
    EXPECT_GE(total, session + 50);
    EndRun();

    // The next launch goes on from the stored total, as session 3.
    ASSERT_TRUE(Launch());
    // The service is fetched again, because the earlier pointer belongs to the run that has ended.
    sessions = Service<SessionUtilities>();
    EXPECT_EQ(sessions->SessionNumber(), 3);
    EXPECT_GE(sessions->GetTotalPlayTime(), total);
    EXPECT_EQ(SessionUtilities::GetCachedTotalPlayTime(), sessions->GetTotalPlayTime());
}

TEST_F(Sessions, BackgroundTimeoutAtExactly600AndRepeatedFocusReports) {
    ASSERT_TRUE(Launch());
    auto* sessions = Service<SessionUtilities>();
    int raised = 0;
    int id = SessionUtilities::OnFocusChanged.Add([&](bool) { ++raised; });
    // Exactly 600 s already counts as a timeout. The handler runs twice, once for losing the focus
    // and once for getting it back.
    AwayFor(600);
    EXPECT_EQ(sessions->SessionNumber(), 2);
    EXPECT_EQ(raised, 2);
    // A second loss report of the same state changes nothing.
    sessions->OnAppFocusChanged(true);
    EXPECT_EQ(raised, 2);
    // The handler refers to a local variable of this test, so it must be gone from the static
    // event before the test returns.
    SessionUtilities::OnFocusChanged.Remove(id);
}

TEST_F(Sessions, TheCrashFlagIsSetByARestartAndClearedByAFocusLoss) {
    ASSERT_TRUE(Launch());
    EXPECT_EQ(SessionUtilities::DidSessionCrash(), "False") << "absent reads False; the launch sets nothing";
    Zarvex::Services::ServicesManagerEvents::RaiseOnForceNewSession();
    EXPECT_EQ(SessionUtilities::DidSessionCrash(), "True");
    EndRun();
    // The run ended after the restart and before any focus loss: the next launch reports it.
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    // The flag is read at launch and sent with session_start, so the event describes the session
    // before it.
    EXPECT_EQ(Text(*Recorder()->LastEvent("session_start"), "prev_session_crashed"), "True");
    Engine::Application::SetFocus(false);
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(SessionUtilities::DidSessionCrash(), "False");
    Engine::Application::SetFocus(true);
}

// Subscribing from several threads at once loses no handler.
TEST_F(Sessions, EventsMayBeSubscribedFromAnyThread) {
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element and the vector never
    // moves its storage meanwhile.
    std::vector<int> ids(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { ids[t] = SessionUtilities::OnNewSessionStart.Add([&] { ++calls; }); });
    // All subscriptions must be complete before the event is raised, or the count of 8 would
    // depend on timing.
    for (auto& thread : threads) thread.join();
    SessionUtilities::OnNewSessionStart.Raise();
    EXPECT_EQ(calls.load(), 8);
    // Removing by the collected ids also checks that they are distinct and valid: the second raise
    // must leave the count at 8.
    for (int id : ids) SessionUtilities::OnNewSessionStart.Remove(id);
    SessionUtilities::OnNewSessionStart.Raise();
    EXPECT_EQ(calls.load(), 8);
}

}  // namespace
