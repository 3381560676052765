#include <regex>
#include <thread>

#include "analytics/AnalyticsCenter.h"
#include "analytics/CommonEvents.h"
#include "analytics/record/AnalyticsObject.h"
#include "tests/analytics/AnalyticsFixture.h"

using Zarvex::Analytics::AnalyticsCenter;
using Zarvex::Analytics::AnalyticsItemType;
using Zarvex::Analytics::AnalyticsObject;
using Zarvex::Analytics::SessionUtilities;
using Record = RecordingAnalyticsProvider::Record;

namespace {

using Hub = AnalyticsFixture;

std::int64_t Ticks(std::chrono::system_clock::time_point utc) {
    return std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch()).count() * 10 +
           621'355'968'000'000'000LL;
}

// The stamp's date text for a moment of the simulated clock, to the frame.
std::string DateAt(std::chrono::system_clock::time_point utc) {
    return AnalyticsObject::FormatDate(Ticks(utc)).substr(0, 19);  // seconds are enough here
}

const Record* Find(const std::vector<const Record*>& events, const std::string& name, int nth = 0) {
    for (const auto* e : events)
        if (e->Key == name && nth-- == 0) return e;
    return nullptr;
}

std::size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// One launch from the start-up hook to a focus round trip, record by record.
TEST_F(Hub, ALaunchDeliversTheSessionStartHeldEventsAndFocusRoundTripsInOrder) {
    Prefs().SetString(SessionUtilities::DID_SESSION_CRASH_KEY, "True");
    StartRun();
    auto* recorder = Recorder();
    ASSERT_NE(recorder, nullptr);

    // Sent before start-up: a property goes to the central queue at once, the event is held.
    clock->AdvanceSeconds(30);
    const auto sentAt = clock->UtcNow();
    AnalyticsCenter::SendEventInternal("Early Bird", 1, nullptr);
    AnalyticsCenter::SetUserPropertyInternal("Early Property", std::any(true));
    Engine::EngineLoop::RunFrames(30);
    EXPECT_TRUE(recorder->Delivered().empty());

    clock->AdvanceSeconds(5);
    ASSERT_TRUE(StartServices());
    ASSERT_TRUE(Deliver());
    const auto& delivered = recorder->Delivered();
    ASSERT_FALSE(delivered.empty());
    // The property overtook every event held at the gate.
    EXPECT_EQ(delivered[0]->Type, AnalyticsItemType::USER_PROPERTY);
    EXPECT_EQ(delivered[0]->Key, "early_property");

    auto events = recorder->Events();
    auto names = recorder->EventNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "session_start");
    EXPECT_EQ(names[1], "early_bird");
    const auto* launch = events[0];
    EXPECT_EQ(Text(*launch, "session_start_reason"), "game launched");
    EXPECT_EQ(Text(*launch, "prev_session_crashed"), "True");
    EXPECT_EQ(launch->DateTimeString.substr(0, 19), DateAt(T0));
    // Stamped when sent, not when delivered.
    EXPECT_EQ(events[1]->DateTimeString.substr(0, 19), DateAt(sentAt));
    EXPECT_EQ(Service<SessionUtilities>()->SessionNumber(), 1);

    // 599 s away: focus events only, stamped at the return.
    recorder->ClearRecorded();
    AwayFor(599);
    const auto back = clock->UtcNow();
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(recorder->EventNames(), (std::vector<std::string>{"lose_focus", "gain_focus"}));
    for (const auto* e : recorder->Events()) EXPECT_EQ(e->DateTimeString.substr(0, 19), DateAt(back)) << e->Key;
    EXPECT_EQ(Service<SessionUtilities>()->SessionNumber(), 1);

    // 601 s away: a new session, reported as a background time-out.
    recorder->ClearRecorded();
    AwayFor(601);
    const auto returned = clock->UtcNow();
    ASSERT_TRUE(Deliver());
    names = recorder->EventNames();
    events = recorder->Events();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_LT(IndexOf(names, "lose_focus"), IndexOf(names, "gain_focus"));
    EXPECT_LT(IndexOf(names, "lose_focus"), IndexOf(names, "session_start"));
    for (const auto* e : events) EXPECT_EQ(e->DateTimeString.substr(0, 19), DateAt(returned)) << e->Key;
    const auto* restart = Find(events, "session_start");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(Text(*restart, "session_start_reason"), "background timeout");
    // The focus loss cleared the flag before the restart set it again.
    EXPECT_EQ(Text(*restart, "prev_session_crashed"), "False");
    EXPECT_EQ(Service<SessionUtilities>()->SessionNumber(), 2);
    EXPECT_EQ(SessionUtilities::DidSessionCrash(), "True");
}

TEST_F(Hub, EventsSentOutOfFocusAreStampedAtTheReturn) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    Recorder()->ClearRecorded();
    Engine::Application::SetFocus(false);
    Engine::EngineLoop::RunFrame();
    AnalyticsCenter::SendEventInternal("while away", 1, nullptr);
    // User properties still flow.
    AnalyticsCenter::SetUserPropertyInternal("away_property", std::any(1));
    clock->AdvanceSeconds(40);
    Engine::EngineLoop::RunFrames(10);
    EXPECT_EQ(Recorder()->EventNames(), std::vector<std::string>{});
    EXPECT_EQ(Recorder()->Properties().size(), 1u);
    Engine::Application::SetFocus(true);
    const auto back = clock->UtcNow();
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Recorder()->EventNames(), (std::vector<std::string>{"lose_focus", "while_away", "gain_focus"}));
    EXPECT_EQ(Find(Recorder()->Events(), "while_away")->DateTimeString.substr(0, 19), DateAt(back));
}

TEST_F(Hub, ForcedNewSessionIsReportedAsAServicesReset) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    Recorder()->ClearRecorded();
    Zarvex::Services::ServicesManagerEvents::RaiseOnForceNewSession();
    ASSERT_TRUE(Deliver());
    const auto* restart = Find(Recorder()->Events(), "session_start");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(Text(*restart, "session_start_reason"), "reset services");
    EXPECT_EQ(Service<SessionUtilities>()->SessionNumber(), 2);
}

// What a stamp and the normalisation make of one sender's event.
TEST_F(Hub, NormalisationNamesKeysReservedKeysAndMandatoryParameters) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    Zarvex::Analytics::CommonEvents::OpenMenu("Shop");
    Zarvex::Analytics::AnalyticsParameters parameters;
    parameters.Set("Skin Name", std::any(std::string("gold")));
    parameters.Set("Menu", std::any(std::string("mine")));
    parameters.Set("ab-test", std::any(std::string("kept")));
    parameters.Set("Level", std::any(3));
    parameters.Set("level", std::any(9));
    parameters.Set("gone", std::any());
    parameters.Set("id", std::any(std::string("caller id")));
    parameters.Set("timer_debug_info", std::any(std::string("replaced")));
    parameters.Set("two  spaces", std::any(1));
    AnalyticsCenter::SendEventInternal("Open Menu Test", 2.5f, std::move(parameters));
    ASSERT_TRUE(Deliver());
    const auto* e = Recorder()->LastEvent("open_menu_test");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EventValue, 2.5f);
    // The caller's order, each key where it was given; the hub's own after them.
    EXPECT_EQ(Keys(*e), (std::vector<std::string>{"skin_name", "custom_menu", "ab-test", "level", "custom_id",
                                                  "timer_debug_info", "two__spaces", "id", "date", "client_ts",
                                                  "session_play_time", "total_play_time", "menu", "occurence"}));
    EXPECT_EQ(Text(*e, "skin_name"), "gold");
    EXPECT_EQ(Text(*e, "custom_menu"), "mine");
    EXPECT_EQ(Text(*e, "menu"), "Shop");
    EXPECT_EQ(Text(*e, "ab-test"), "kept");
    EXPECT_EQ(Text(*e, "level"), "3");
    EXPECT_EQ(Text(*e, "custom_id"), "caller id");
    EXPECT_NE(Text(*e, "timer_debug_info"), "replaced");
    EXPECT_EQ(Text(*e, "gone"), "<none>");
    EXPECT_EQ(Text(*e, "date"), e->DateTimeString);
    EXPECT_EQ(Text(*e, "client_ts"), std::to_string(e->ClientTimestamp));
    EXPECT_TRUE(std::regex_match(e->DateTimeString, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{4})")))
        << e->DateTimeString;
    EXPECT_TRUE(std::regex_match(Text(*e, "id"), std::regex("-?[0-9]+_[0-9a-f]{32}"))) << Text(*e, "id");
    EXPECT_EQ(Text(*e, "occurence"), "1");
}
}  // namespace
