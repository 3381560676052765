/*
 * Takes the analytics hub through launches, focus changes, resets and a failed start on a
 * simulated clock, and checks which records reach the recording provider, in what order and with
 * which stamps. Before the services have started, an event waits at the start-up gate and a user
 * property in the central queue; both are delivered after the start, the property first. Tests
 * prepare stored preferences before the launch, then send, call Deliver() and read the recorder,
 * and ClearRecorded() separates one phase from the next. Names and keys are normalised on the way,
 * so the tests look records up by their lower-case form with underscores.
 */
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

// Ten units make a microsecond, so the result counts steps of 100 ns, moved by a fixed offset to
// the scale that FormatDate reads. One second after the Unix epoch gives 10,000,000 plus the
// offset.
std::int64_t Ticks(std::chrono::system_clock::time_point utc) {
    return std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch()).count() * 10 +
           621'355'968'000'000'000LL;
}

// The stamp's date text for a moment of the simulated clock, to the frame.
std::string DateAt(std::chrono::system_clock::time_point utc) {
    // The first 19 characters run from the year to the seconds and end just before the fraction's
    // dot.
    return AnalyticsObject::FormatDate(Ticks(utc)).substr(0, 19);  // seconds are enough here
}

// The count starts at 0, so nth = 1 finds the second record of that name. It goes down on a name
// match alone, because && skips the decrement for other records. Null means there are too few
// matches, and callers that dereference the result directly rely on the record being there.
const Record* Find(const std::vector<const Record*>& events, const std::string& name, int nth = 0) {
    for (const auto* e : events)
        if (e->Key == name && nth-- == 0) return e;
    return nullptr;
}

// The text has the shape: 'd' a digit, any other character itself.
bool Shaped(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) return false;
    // A 'd' in the shape cannot stand for the letter itself. The cast matters because std::isdigit
    // is undefined for negative values, which a plain char can hold.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    return true;
}

// An absent name gives names.size(), which is larger than the index of a present one. A "less
// than" check therefore also passes when the second name is missing, so presence has to be checked
// separately.
std::size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// One launch from the start-up hook to a focus round trip, record by record.
TEST_F(Hub, ALaunchDeliversTheSessionStartHeldEventsAndFocusRoundTripsInOrder) {
    // The flag is written before the run starts, as a session that did not end properly would
    // leave it, so the first session start must report a crash.
    Prefs().SetString(SessionUtilities::DID_SESSION_CRASH_KEY, "True");
    StartRun();
    auto* recorder = Recorder();
    ASSERT_NE(recorder, nullptr);

    // Sent before start-up: a property goes to the central queue at once, the event is held.
    clock->AdvanceSeconds(30);
    const auto sentAt = clock->UtcNow();
    AnalyticsCenter::SendEventInternal("Early Bird", 1, nullptr);
    AnalyticsCenter::SetUserPropertyInternal("Early Property", std::any(true));
    // Thirty frames without services must deliver nothing, neither the held event nor the queued
    // property.
    Engine::EngineLoop::RunFrames(30);
    EXPECT_TRUE(recorder->Delivered().empty());

    // The extra 5 s keep three moments apart: the launch at T0, the sending 30 s later and the
    // start-up another 5 s later. The stamps checked below can then match one of them only.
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
    // The session start comes from the launch itself, so it was held ahead of the test's event and
    // keeps the earlier stamp T0.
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
    // The two absences, 599 s here and 601 s below, enclose the limit after which a return opens a
    // new session. This one must leave the session number at 1.
    AwayFor(599);
    const auto back = clock->UtcNow();
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(recorder->EventNames(), (std::vector<std::string>{"lose_focus", "gain_focus"}));
    for (const auto* e : recorder->Events())
        EXPECT_EQ(e->DateTimeString.substr(0, 19), DateAt(back)) << e->Key;
    EXPECT_EQ(Service<SessionUtilities>()->SessionNumber(), 1);

    // 601 s away: a new session, reported as a background time-out.
    recorder->ClearRecorded();
    AwayFor(601);
    const auto returned = clock->UtcNow();
    ASSERT_TRUE(Deliver());
    names = recorder->EventNames();
    events = recorder->Events();
    ASSERT_EQ(names.size(), 3u);
    // The focus loss must come first, but the order of gain_focus and session_start is left open.
    // The size check above ensures that the three names are the whole list.
    EXPECT_LT(IndexOf(names, "lose_focus"), IndexOf(names, "gain_focus"));
    EXPECT_LT(IndexOf(names, "lose_focus"), IndexOf(names, "session_start"));
    for (const auto* e : events) EXPECT_EQ(e->DateTimeString.substr(0, 19), DateAt(returned)) << e->Key;
    const auto* restart = Find(events, "session_start");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(Text(*restart, "session_start_reason"), "background timeout");
    // The focus loss cleared the flag before the restart set it again.
    EXPECT_EQ(Text(*restart, "prev_session_crashed"), "False");
    EXPECT_EQ(Service<SessionUtilities>()->SessionNumber(), 2);
    // The flag stays "True" while a session runs in focus, so a run that ends without clearing it
    // is reported as crashed at the next launch.
    EXPECT_EQ(SessionUtilities::DidSessionCrash(), "True");
}

// An event sent while the app is away is held and takes the time of the return, unlike one sent
// before start-up, which keeps its sending time. The 40 s between sending and return make the two
// times differ.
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
    // Even lose_focus is still held at this point. After the return the events come out in sending
    // order, so the one sent while away stands between the two focus events.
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
    // The signal is enough to restart the session: no time away and no new launch is needed, and
    // the session number still rises from 1 to 2.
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
    // An open menu is needed here, because the hub adds its own "menu" parameter from it. That is
    // what forces the caller's "Menu" into "custom_menu".
    Zarvex::Analytics::CommonEvents::OpenMenu("Shop");
    // The keys cover the rules one by one. "Level" and "level" become the same key and the first
    // value, 3, stays. The empty value of "gone" drops the parameter. "Menu" and "id" belong to
    // the hub and get the prefix "custom_", while "timer_debug_info" is overwritten in its place.
    // Two spaces become two underscores, and the hyphen in "ab-test" is kept.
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
    EXPECT_EQ(Keys(*e),
              (std::vector<std::string>{"skin_name", "custom_menu", "ab-test", "level", "custom_id",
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
    EXPECT_TRUE(Shaped(e->DateTimeString, "dddd-dd-ddTdd:dd:dd.dddd")) << e->DateTimeString;
    // The id is a decimal number, which may be negative, then an underscore and 32 lower-case
    // hexadecimal digits. The prefix check allows the minus sign for that reason.
    const std::string id = Text(*e, "id");
    const auto underscore = id.find('_');
    ASSERT_NE(underscore, std::string::npos) << id;
    EXPECT_EQ(id.substr(0, underscore).find_first_not_of("-0123456789"), std::string::npos) << id;
    EXPECT_EQ(id.size() - underscore - 1, 32u) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", underscore + 1), std::string::npos) << id;
    EXPECT_EQ(Text(*e, "occurence"), "1");
}
}  // namespace

namespace {

// "Open Menu", "open_menu" and "OPEN MENU" share one counter because the count is taken after
// normalisation. The first launch reaches 2 and the second goes on to 3, since the counter lives
// in the preference store and survives EndRun().
TEST_F(Hub, OccurrenceCountsPerNormalisedNameAcrossLaunches) {
    ASSERT_TRUE(Launch());
    AnalyticsCenter::SendEventInternal("Open Menu", 1, nullptr);
    AnalyticsCenter::SendEventInternal("open_menu", 1, nullptr);
    AnalyticsCenter::SendEventInternal("other", 1, nullptr);
    ASSERT_TRUE(Deliver());
    auto events = Recorder()->Events();
    EXPECT_EQ(Text(*Find(events, "open_menu", 0), "occurence"), "1");
    EXPECT_EQ(Text(*Find(events, "open_menu", 1), "occurence"), "2");
    EXPECT_EQ(Text(*Find(events, "other"), "occurence"), "1");
    EndRun();

    ASSERT_TRUE(Launch());
    AnalyticsCenter::SendEventInternal("OPEN MENU", 1, nullptr);
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Text(*Find(Recorder()->Events(), "open_menu"), "occurence"), "3");
    EXPECT_EQ(Prefs().GetInt("event_occurence_open_menu"), 3);
    // The launch's session start counts too.
    EXPECT_EQ(Text(*Find(Recorder()->Events(), "session_start"), "occurence"), "2");
}

TEST_F(Hub, ManyParametersArriveIntactAndSameInputsGiveDifferentIds) {
    ASSERT_TRUE(Launch());
    Zarvex::Ports::IAnalyticsHub::ParamDict many;
    // "Key 0" to "Key 64" must come back as "key_0" to "key_64" with their own values, so neither
    // the number of parameters nor the renaming may lose or merge one.
    for (int i = 0; i < 65; ++i) many["Key " + std::to_string(i)] = std::any(i);
    auto* hub = Service<AnalyticsCenter>();
    // Both sends use the same name, value and dictionary with no frame between them, so the id
    // must not depend on these inputs and the time alone.
    hub->SendEvent("wide", 1, &many);
    hub->SendEvent("wide", 1, &many);
    ASSERT_TRUE(Deliver());
    const auto* first = Find(Recorder()->Events(), "wide", 0);
    const auto* second = Find(Recorder()->Events(), "wide", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (int i = 0; i < 65; ++i) EXPECT_EQ(Text(*first, "key_" + std::to_string(i)), std::to_string(i)) << i;
    // The hub adds seven: id, date, client_ts, session_play_time, total_play_time,
    // timer_debug_info and occurence. No menu has been opened in this run, so there is no "menu"
    // parameter to count.
    EXPECT_EQ(first->Parameters.size(), 65u + 7u);
    EXPECT_NE(Text(*first, "id"), Text(*second, "id"));
}

// Before any registry, the stamp has no tracker: "0" for the session, the stored total.
TEST_F(Hub, TheLaunchStampWithoutATrackerCarriesTheStoredTotal) {
    // The stored total is a float, and the stamp must cut it to whole seconds: 42.7 becomes "42",
    // not "43".
    Prefs().SetFloat(SessionUtilities::TOTAL_PLAYTIME_KEY, 42.7f);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    const auto* launch = Find(Recorder()->Events(), "session_start");
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(Text(*launch, "session_play_time"), "0");
    EXPECT_EQ(Text(*launch, "total_play_time"), "42");
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(Text(*launch, "timer_debug_info").rfind("0 - 0 - 0 - ", 0), 0u)
        << Text(*launch, "timer_debug_info");
}

TEST_F(Hub, ProviderNamesTransactionsAndPropertiesRoutes) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    Recorder()->ClearRecorded();
    auto* hub = Service<AnalyticsCenter>();
    // "Recording" is the one provider present, placed between two unknown names. An unknown name
    // must neither stop the loop nor keep the record from the known provider.
    const std::vector<std::string> named = {"Nowhere", "Recording", "Elsewhere"};
    hub->SendEvent("routed", 1, nullptr, &named);
    hub->SetUserProperty("Routed Property", std::any(std::string("v")), &named);
    // An empty list of names counts as no list at all, so the event goes to every provider and not
    // to nobody.
    const std::vector<std::string> none = {};
    hub->SendEvent("to all", 1, nullptr, &none);

    // This dictionary lacks the currency and the price that the full one adds below. Neither it
    // nor the full one addressed to "Nowhere" may reach the recorder.
    Zarvex::Ports::IAnalyticsHub::ParamDict partial = {{"product_id", std::any(std::string("coins"))},
                                                       {"quantity", std::any(1)}};
    const std::vector<std::string> onlyNowhere = {"Nowhere"};
    hub->SendTransaction(&partial, &onlyNowhere);
    Zarvex::Ports::IAnalyticsHub::ParamDict full = partial;
    full["currency_code"] = std::any(std::string("EUR"));
    full["unit_price"] = std::any(0.99f);
    full["funnel_id"] = std::any(std::string("f1"));
    hub->SendTransaction(&full, &onlyNowhere);
    hub->SendTransaction(&full);
    ASSERT_TRUE(Deliver());

    // One custom_purchase event arrives although three transactions were sent. It comes beside the
    // transaction record, which has its own type and is not in the list of event names.
    EXPECT_EQ(Recorder()->EventNames(), (std::vector<std::string>{"routed", "to_all", "custom_purchase"}));
    EXPECT_EQ(CountLines("to non-existing provider Nowhere."), 1);
    EXPECT_EQ(CountLines("to non-existing provider Elsewhere."), 1);
    EXPECT_EQ(
        CountLines("Failed to send AnalyticsObject used as event with eventName \"routed\", value \"1\""), 2);
    ASSERT_EQ(Recorder()->Properties().size(), 1u);
    EXPECT_EQ(Recorder()->Properties()[0]->Key, "routed_property");
    // The complete transaction for Nowhere reached nobody; the one for everyone arrived as such.
    std::vector<const Record*> transactions;
    // Transactions are picked out of all delivered records by type, because the list of events
    // leaves them out.
    for (const auto& r : Recorder()->Delivered())
        if (r->Type == AnalyticsItemType::TRANSACTION) transactions.push_back(r.get());
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0]->Key, "succeed_transaction");
    EXPECT_EQ(Text(*transactions[0], "currency_code"), "EUR");
    EXPECT_NE(Text(*transactions[0], "occurence"), "<none>");
}

// A sender on another thread: its parameters are copied at once, the rest runs on the main thread.
TEST_F(Hub, SendersOffTheMainThreadAreCopiedAndPosted) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    auto* hub = Service<AnalyticsCenter>();
    // The dictionary is cleared right after the call and dies with the thread. "from" can then
    // arrive only if the hub copied the parameters before SendEvent returned.
    std::thread sender([hub] {
        Zarvex::Ports::IAnalyticsHub::ParamDict parameters = {{"From", std::any(std::string("sdk"))}};
        hub->SendEvent("sdk callback", 1, &parameters);
        parameters.clear();
        hub->SetUserProperty("sdk_property", std::any(2));
    });
    // Joining before Deliver() ensures that both records have been posted when the main thread
    // starts to run frames, and that no sender is still at work during the checks.
    sender.join();
    ASSERT_TRUE(Deliver());
    const auto* e = Recorder()->LastEvent("sdk_callback");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Text(*e, "from"), "sdk");
    EXPECT_EQ(Recorder()->Properties().back()->Key, "sdk_property");
}

TEST_F(Hub, InitNeedsItsFourServices) {
    std::vector<std::string> services = HubServices();
    // Launch() still succeeds without the consent storage: the missing service makes the hub's own
    // status FAILURE and does not stop the run.
    std::erase(services, "Zarvex.GDPR.ConsentStorage");
    ASSERT_TRUE(Launch(services));
    EXPECT_EQ(registry->GetServiceStatus<AnalyticsCenter>(), Zarvex::Services::ServiceStatus::FAILURE);
    EXPECT_EQ(CountLines("Service init failed. ConsentStorage service is null"), 1);
    EXPECT_EQ(CountLines("Initialization failed, see previous logged errors!"), 1);
    // Records are still accepted and kept: properties in the locked central queue, events at the
    // start-up gate, which only a started hub opens.
    AnalyticsCenter::SendEventInternal("kept", 1, nullptr);
    AnalyticsCenter::SetUserPropertyInternal("kept_property", std::any(1));
    Engine::EngineLoop::RunFrames(60);
    EXPECT_FALSE(AnalyticsCenter::IsQueueOpen());
    // The one queued record is the property. The two waiting at the gate are the launch's session
    // start and "kept", and 60 frames move none of them on.
    EXPECT_EQ(AnalyticsCenter::QueuedCount(), 1u);
    EXPECT_EQ(AnalyticsCenter::WaitingCount(), 2);
    EXPECT_TRUE(Recorder()->Delivered().empty());
}

TEST_F(Hub, ResetLocksTheQueueUntilTheNextStart) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    Recorder()->ClearRecorded();
    // The reset sends an event of its own, which goes into the queue that the reset locks. What is
    // sent afterwards is held one stage earlier, at the gate, so the two counts below are 1 each.
    Service<AnalyticsCenter>()->ResetService();
    AnalyticsCenter::SendEventInternal("after reset", 1, nullptr);
    Engine::EngineLoop::RunFrames(60);
    EXPECT_TRUE(Recorder()->Delivered().empty());
    EXPECT_EQ(AnalyticsCenter::QueuedCount(), 1u) << "the reset event waits in the central queue";
    EXPECT_EQ(AnalyticsCenter::WaitingCount(), 1) << "a later event waits for the next end of start-up";
    // Init() has to succeed before OnServicesInitialized() reports the end of start-up and lets
    // the held event through. The queued reset event is ahead of it, so it is delivered first.
    ASSERT_EQ(Service<AnalyticsCenter>()->Init(), Zarvex::Services::ServiceStatus::SUCCESS);
    AnalyticsCenter::OnServicesInitialized();
    ASSERT_TRUE(Deliver());
    auto names = EventNames();
    EXPECT_EQ(names, (std::vector<std::string>{"services_manager_reset", "after_reset"}));
}

}  // namespace
