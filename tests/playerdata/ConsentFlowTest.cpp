/*
 * Drives the consent pop-up from boot to its stored, sent and reported answers, using the real
 * services against the fake backend. A typical test prepares the store and overlays, boots, waits
 * for the pop-up or the finished start, presses buttons, then compares the stored JSON with what
 * was sent. Stored values read the same throughout: 1 for an accepted optional purpose, 0 for a
 * declined one, 2 for a purpose the player is not asked about. Simulated time moves only with
 * frames, so waits go through RunUntil, or RunFrames where a known number of frames is enough.
 * Overlays and preset answers have to be in place before Boot.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TextAnchor.h"
#include "playerdata/backend/ZarLogin.h"
#include "playerdata/consent/FirstPage.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprLabel.h"
#include "playerdata/consent/MainPage.h"
#include "playerdata/consent/PartnerLineBehaviour.h"
#include "playerdata/consent/PendingConsentSend.h"
#include "playerdata/consent/PurposeBehaviour.h"
#include "tests/fakes/RecordingAnalyticsProvider.h"
#include "tests/playerdata/ConsentFixture.h"

using namespace ConsentTests;
using namespace Zarvex::GDPR;
using Zarvex::Services::ServiceStatus;

namespace {

const std::vector<std::string> TableOrder = {"debug_maintain",
                                             "first_party_analytics",
                                             "third_party_analytics",
                                             "in_app_monetisation",
                                             "user_acquisition_performance_opti",
                                             "revenue_attribution",
                                             "install_attribution",
                                             "product_functionality"};

// Paths are relative to the pop-up's root transform, as Press looks them up.
const char* FirstPageAcceptAll = "Window/FirstPage/Buttons/AcceptAll";
const char* FirstPageDetails = "Window/FirstPage/Buttons/GoToDetails";
const char* MainPageValidate = "Window/MainPage/BotHolder/Validate";
const char* MainPageAcceptAll = "Window/MainPage/BotHolder/AcceptAll";

// Awaits the pop-up's task, then reads whether monetisation is declined in the storage.
Engine::Task<> ReadAfter(Engine::Task<bool> popup, ConsentStorage* storage, bool* declined) {
    // Resumes when the pop-up's task completes, so the read after it shows what a caller awaiting
    // the answer would find in storage. Storage and the flag are plain pointers and must outlive
    // the wait.
    co_await popup;
    *declined = !storage->GetConsent(ConsentKeys::InAppMonetisation);
}

class ConsentFlow : public ConsentFixture {
protected:
    MainPage* Main() {
        // Null when no pop-up is open. The page is found whether or not it is the visible one.
        return Popup() ? dynamic_cast<MainPage*>(Popup()->Page(PageName::MainPage)) : nullptr;
    }
    bool Visible(PageName page) {
        auto* p = Popup() ? Popup()->Page(page) : nullptr;
        // Hidden pages still exist in the pop-up, so finding one is not enough. False covers a
        // closed pop-up, an absent page and an inactive one.
        return p && p->gameObject()->activeInHierarchy();
    }
};

// The first install from boot to the stored, sent and reported answers, then a second boot.
TEST_F(ConsentFlow, FirstInstallWaitsForTheAnswerThenStoresSendsAndStartsTheRest) {
    Boot(ScenarioList());
    // Ten minutes of frames: the pop-up holds the start-up for as long as the player takes.
    Engine::EngineLoop::RunFrames(600 * 60);
    // 600 * 60 is 36000 frames, which has to add up to at least 600 simulated seconds.
    EXPECT_GE(Engine::Time::realtimeSinceStartup(), 600.0);
    EXPECT_FALSE(registry->IsInitialized());
    // In progress, neither failed nor finished: the pop-up's open answer is what the registry is
    // waiting for, and the dependent probe must not have started.
    EXPECT_EQ(registry->GetServiceStatus<GDPRManager>(), ServiceStatus::IN_PROGRESS);
    EXPECT_EQ(AfterConsentService::Starts, 0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Visible(PageName::FirstPage));
    EXPECT_FALSE(Visible(PageName::MainPage));
    // The link ids in this markup, `terms` and `privacy`, are the ones OpenLink receives when the
    // text is clicked.
    auto* body = Popup()->Page(PageName::FirstPage)->BodyLabel.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->text().find("<u><link=\"terms\">Terms of Service</link></u>"), std::string::npos)
        << body->text();
    EXPECT_NE(body->text().find("<u><link=\"privacy\">Privacy Policy</link></u>"), std::string::npos);

    ASSERT_TRUE(Press(FirstPageAcceptAll));
    // One frame is enough for the answer to be stored and the pop-up to close, without any network
    // reply.
    Engine::EngineLoop::RunFrames(1);
    // Keys and values pair up by index: index 2, third_party_analytics, and index 3,
    // in_app_monetisation, are the optional ones and hold 1, while the others hold 2. The
    // comparison is on the whole text, so a change of key order fails as well.
    EXPECT_EQ(
        Stored(ConsentStorage::CONSENT_CACHE_KEY),
        R"({"keys":["debug_maintain","first_party_analytics","third_party_analytics","in_app_monetisation",)"
        R"("user_acquisition_performance_opti","revenue_attribution","install_attribution","product_functionality"],)"
        R"("values":[2,2,1,1,2,2,2,2]})");
    // This flag, and not the presence of stored answers, keeps the pop-up away at later starts.
    // Other tests set it beforehand to get past the first display.
    EXPECT_EQ(Engine::PreferenceStore::Instance()->GetInt(ConsentStorage::FIRST_DISPLAY_INSTALL), 1);
    EXPECT_EQ(Popup(), nullptr);

    // The rest of the start goes on, the login included; the answer leaves once it has a token.
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized() && ConsentRequests().size() == 1; }));
    EXPECT_EQ(AfterConsentService::Starts, 1);
    EXPECT_EQ(registry->GetServiceStatus<GDPRManager>(), ServiceStatus::SUCCESS);
    auto sent = ConsentRequests();
    ASSERT_EQ(sent.size(), 1u);
    // Names compares as an ordered list: the consent fields come first, then the application
    // fields, and the timestamp closes the form.
    std::vector<std::string> fields = {"user_consent", "popup_version", "lat_user",
                                       "answer_date",  "language",      "token"};
    for (const auto& name : Fakes::FakeBackend::AppFieldNames()) fields.push_back(name);
    fields.push_back("timestamp");
    EXPECT_EQ(Fakes::FakeBackend::Names(sent[0].FormFields()), fields);
    // The stored JSON is sent as it stands, so both sides have to match character for character.
    EXPECT_EQ(sent[0].FormField("user_consent"), Stored(ConsentStorage::CONSENT_CACHE_KEY));
    EXPECT_EQ(sent[0].FormField("popup_version"), "6.2.2");
    EXPECT_EQ(sent[0].FormField("lat_user"), "false");
    EXPECT_EQ(sent[0].FormField("language"), "en");
    EXPECT_TRUE(Fakes::FakeBackend::IsAnswerDate(sent[0].FormField("answer_date").value_or("")))
        << *sent[0].FormField("answer_date");
    // Compared with an empty list instead of testing for emptiness, so a failure prints the
    // problems the backend noted.
    EXPECT_EQ(backend.Problems(), std::vector<std::string>{});
    // No analytics hub in this list: the reports are skipped with their lines, nothing breaks.
    EXPECT_TRUE(AnyLineHas("AnalyticsCenter is not available"));
    // The answer stays pending until the backend's reply is read; a reboot before that sends it again.
    ASSERT_TRUE(
        RunUntil([&] { return !Engine::PreferenceStore::Instance()->HasKey(PendingConsentSend::KEY); }));

    // A second boot over the same store shows nothing and starts at once.
    backend.Server().ClearRequests();
    // The recorded requests were cleared just before, so the empty list checked at the end speaks
    // for this second boot alone.
    Reboot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(registry->GetServiceStatus<GDPRManager>(), ServiceStatus::SUCCESS);
    // Eight purposes were answered above, and the map is read back from the store after the
    // restart.
    EXPECT_EQ(Storage()->consentMap().size(), 8u);
    EXPECT_TRUE(ConsentRequests().empty());
}

// An answer given offline (no login, so no token) is kept, reaches the backend at the next start
// once the login has its token, and only once.
TEST_F(ConsentFlow, OfflineAnswerIsSentAtTheNextStartOnce) {
    // WriteLoginSettings adds its own slash, so the last character of the closed address is cut
    // off. Only the login's address changes: the consent settings still point at the running
    // backend, so a missing request later is due to the missing token and not to an unreachable
    // server.
    const std::string closed = Fakes::FakeHttpServer::ClosedUrl("");
    WriteLoginSettings(closed.substr(0, closed.size() - 1));
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
    ASSERT_TRUE(Press(FirstPageAcceptAll));
    // The start must finish without a login. Waiting for the log line as well makes sure that
    // sending has been given up before the checks below.
    ASSERT_TRUE(RunUntil(
        [&] { return registry->IsInitialized() && AnyLineHas("they are sent again at the next start"); }));
    EXPECT_TRUE(ConsentRequests().empty());
    // Kept for the comparison after the restart: the late request has to carry the answer given
    // offline.
    const std::string answers = Stored(ConsentStorage::CONSENT_CACHE_KEY);
    // The unsent form is kept in the store, which is what lets it survive the reboot.
    EXPECT_NE(Stored(PendingConsentSend::KEY).find("user_consent"), std::string::npos);

    // The working address is written before the reboot, because the login has to find it when it
    // starts.
    WriteLoginSettings(backend.BaseUrl());
    Reboot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized() && ConsentRequests().size() == 1; }));
    EXPECT_EQ(Popup(), nullptr);
    // The third boot proves something only when the pending entry is gone; otherwise it would
    // rightly send the answer again.
    ASSERT_TRUE(
        RunUntil([&] { return !Engine::PreferenceStore::Instance()->HasKey(PendingConsentSend::KEY); }));
    auto sent = ConsentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].FormField("user_consent"), answers);
    EXPECT_EQ(sent[0].FormField("popup_version"), "6.2.2");
    EXPECT_EQ(backend.Problems(), std::vector<std::string>{});

    backend.Server().ClearRequests();
    Reboot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
    // Here the time-out is the expected outcome: for 300 ms of draining and frames no request may
    // appear, hence the check for false.
    EXPECT_FALSE(RunUntil([&] { return !ConsentRequests().empty(); }, std::chrono::milliseconds(300)));
}

// From the settings: one pop-up for two requests, the main page's rows, a declined purpose.
TEST_F(ConsentFlow, SettingsPopupListsThePurposesAndStoresAndSendsAChangedToggle) {
    // With the display flag set, the boot shows no pop-up. The preset map holds one current
    // purpose and one that the pop-up no longer lists, to see what becomes of both.
    Engine::PreferenceStore::Instance()->SetInt(ConsentStorage::FIRST_DISPLAY_INSTALL, 1);
    Engine::PreferenceStore::Instance()->SetString(
        ConsentStorage::CONSENT_CACHE_KEY,
        R"({"keys":["in_app_monetisation","old_purpose"],"values":[1,1]})");
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
    EXPECT_EQ(Popup(), nullptr);

    Engine::Task<bool> first = Gdpr()->ShowPopUp("settings");
    Engine::Task<bool> second = Gdpr()->ShowPopUp("settings");
    // While a pop-up is open, a further request joins it and gets the same task, so both callers
    // finish together.
    EXPECT_TRUE(first == second);
    ASSERT_NE(Popup(), nullptr);
    // Opened from the settings, the pop-up goes straight to the main page and skips the first one.
    EXPECT_TRUE(Visible(PageName::MainPage));
    auto* page = Main();
    ASSERT_NE(page, nullptr);
    std::vector<std::string> ids;
    for (auto& row : page->_purposeBehaviours) ids.push_back(row->Id);
    // The two optional purposes come first and the others follow, each group in alphabetical
    // order. Neither the stored order nor that of the first page's answer decides.
    EXPECT_EQ(ids, (std::vector<std::string>{"in_app_monetisation", "third_party_analytics", "debug_maintain",
                                             "first_party_analytics", "install_attribution",
                                             "product_functionality", "revenue_attribution",
                                             "user_acquisition_performance_opti"}));
    // Stored answers preset the toggles; a purpose without one starts off.
    auto* monetisation = page->_purposeBehaviours[0].Get();
    // Row 0 has a stored 1 and starts on; row 1 is missing from the preset map and starts off.
    auto* analytics = page->_purposeBehaviours[1].Get();
    EXPECT_TRUE(monetisation->toggleOn->activeSelf());
    EXPECT_FALSE(analytics->toggleOn->activeSelf());
    EXPECT_TRUE(analytics->toggleOff->activeSelf());
    // Row 2 is debug_maintain, which the player cannot decline: its toggle is hidden and a label
    // takes its place.
    EXPECT_FALSE(page->_purposeBehaviours[2]->toggleHolder->activeSelf());
    EXPECT_TRUE(page->_purposeBehaviours[2]->legitimateInterestLabel->gameObject()->activeSelf());
    EXPECT_EQ(page->_purposeBehaviours[2]->legitimateInterestLabel->text(), "Legitimate interest");

    // Turn monetisation off through its toggle's button and validate.
    auto* toggle = monetisation->toggleHolder->GetComponent<Engine::Button>();
    ASSERT_NE(toggle, nullptr);
    // The toggle was on from the stored 1, so a single press turns it off.
    toggle->Press();
    ASSERT_TRUE(Press(MainPageValidate));
    // Pressing validate does not complete the task at once, which leaves room to attach the
    // awaiter while it is still open.
    EXPECT_FALSE(first.IsCompleted());
    bool sawStoredAnswer = false;
    // The flag becomes true only if the declined answer is already in storage when the awaiter
    // resumes. This fixes the order: store first, complete the task afterwards.
    auto awaiter = ReadAfter(first, Storage(), &sawStoredAnswer);
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && ConsentRequests().size() == 1; }));
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(sawStoredAnswer);
    EXPECT_TRUE(awaiter.IsCompleted());
    // Existing keys keep their places and new ones are appended in the page's order.
    // in_app_monetisation goes from 1 to 0, old_purpose keeps its 1 although it was not shown,
    // third_party_analytics gets 0 because its toggle stayed off, and the remaining six get 2:
    // nine entries in total.
    EXPECT_EQ(
        Stored(ConsentStorage::CONSENT_CACHE_KEY),
        R"({"keys":["in_app_monetisation","old_purpose","third_party_analytics","debug_maintain",)"
        R"("first_party_analytics","install_attribution","product_functionality","revenue_attribution",)"
        R"("user_acquisition_performance_opti"],"values":[0,1,0,2,2,2,2,2,2]})");
    EXPECT_EQ(ConsentRequests()[0].FormField("user_consent"), Stored(ConsentStorage::CONSENT_CACHE_KEY));
    EXPECT_EQ(backend.Problems(), std::vector<std::string>{});

    // The next request opens a fresh pop-up with a new task.
    Engine::Task<bool> third = Gdpr()->ShowPopUp("settings");
    EXPECT_FALSE(third == first);
    EXPECT_NE(Popup(), nullptr);
}

// With tracking limited, the player sees only an accept button, and accepting must not count as
// consent to the optional purposes.
TEST_F(ConsentFlow, LimitedAdTrackingHidesTheChoicesAndDeclinesTheOptionalPurposes) {
    // The shipped native stand-in: no advertising id, tracking limited.
    std::filesystem::remove(folder.Path() / "overlay" / "IDFA" / "IdfaRetriever.json");
    // Removing the file is not enough: a cached copy of the overlay could still be served, so the
    // cache is cleared before the boot.
    Engine::Resources::ClearCache();
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
    auto* first = dynamic_cast<FirstPage*>(Popup()->Page(PageName::FirstPage));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->goToDetails->activeSelf());
    EXPECT_NE(first->BodyLabel->text().find("ads are not personalised"), std::string::npos);
    // The details button is inactive, so the press is refused and the first page stays the only
    // way on.
    EXPECT_FALSE(Press(FirstPageDetails));
    ASSERT_TRUE(Press(FirstPageAcceptAll));
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized() && ConsentRequests().size() == 1; }));
    // Only the part from `values` on is compared. Indexes 2 and 3, the optional purposes, hold 0
    // although accept-all was pressed; in the first-install test the same press gives 1.
    EXPECT_EQ(Stored(ConsentStorage::CONSENT_CACHE_KEY)
                  .substr(Stored(ConsentStorage::CONSENT_CACHE_KEY).find("values")),
              R"(values":[2,2,0,0,2,2,2,2]})");
    // The request tells the backend that tracking was limited, next to the answers that result
    // from it.
    EXPECT_EQ(ConsentRequests()[0].FormField("lat_user"), "true");
}

// The pause lets the player see the toggles switch before the pop-up goes, so the toggles are
// checked at once and the stored answer only later.
TEST_F(ConsentFlow, MainPageAcceptAllTurnsEveryToggleOnAndClosesAfterAPause) {
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
    ASSERT_TRUE(Press(FirstPageDetails));
    EXPECT_TRUE(Visible(PageName::MainPage));
    ASSERT_TRUE(Press(MainPageAcceptAll));
    for (auto& row : Main()->_purposeBehaviours) {
        // Mandatory rows have no toggle for the player to see, so their state is left out.
        if (!row->Purpose().Mandatory) {
            EXPECT_TRUE(row->toggleOn->activeSelf()) << row->Id;
        }
    }
    // Simulated time, read right after the press. RunUntil goes on producing frames, so the
    // difference below measures the pause in the pop-up's own clock, whatever the speed of the
    // machine.
    double pressed = Engine::Time::realtimeSinceStartup();
    // The start pop-up stops being needed once the answer is stored, which makes this the moment
    // to measure against.
    ASSERT_TRUE(RunUntil([&] { return !Storage()->NeedsStartPopup(); }));
    EXPECT_GE(Engine::Time::realtimeSinceStartup() - pressed, MainPage::AcceptAllDelaySeconds);
    EXPECT_TRUE(Storage()->GetConsent(ConsentKeys::InAppMonetisation));
    // Both optional purposes must be accepted. The order check after this differs from the first
    // page's accept-all, which stores debug_maintain first.
    EXPECT_TRUE(Storage()->GetConsent(ConsentKeys::ThirdPartyAnalytics));
    // The main page's order, as the player saw it.
    EXPECT_EQ(Storage()->consentMap().begin()->first, "in_app_monetisation");
}

TEST_F(ConsentFlow, AnalyticsReportTheDisplayAndTheCloseWithEveryStoredAnswer) {
    // The provider and its configuration are set up before the boot, so the analytics service
    // finds them when it starts.
    RecordingAnalyticsProvider::Install();
    WriteOverlay("Analytics/AnalyticsConfig.json", RecordingAnalyticsProvider::ConfigJson());
    auto list = ScenarioList();
    // Inserting at 2 and then at 3 places the two analytics services right after the logger and
    // ahead of the application id, the consent service and the rest.
    list.insert(list.begin() + 2, AnalyticsCenterName);
    list.insert(list.begin() + 3, "Zarvex.Analytics.SessionUtilities");
    // An answer for a purpose that the pop-up does not list. The display flag is left unset, so
    // the first-open pop-up still appears in spite of the stored map.
    Engine::PreferenceStore::Instance()->SetString(ConsentStorage::CONSENT_CACHE_KEY,
                                                   R"({"keys":["old_purpose"],"values":[0]})");
    Boot(list);
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
    auto* recorder = RecordingAnalyticsProvider::Current();
    ASSERT_NE(recorder, nullptr);
    // The pop-up holds the start-up, and the display event waits for its end.
    EXPECT_TRUE(recorder->Events().empty());
    // any_cast by value throws when the held type differs, so these helpers check the parameter's
    // type along with its value.
    auto text = [](const std::any& v) { return std::any_cast<std::string>(v); };
    auto flag = [](const std::any& v) { return std::any_cast<bool>(v); };
    // Collected afresh at each call, because events arrive while frames run. The filter drops
    // events that have nothing to do with the pop-up.
    auto consentEvents = [&] {
        std::vector<const RecordingAnalyticsProvider::Record*> found;
        for (const auto* e : recorder->Events())
            if (e->Key.find("gdpr_popup") != std::string::npos) found.push_back(e);
        return found;
    };

    ASSERT_TRUE(Press(FirstPageAcceptAll));
    // Both events come out only after the answer has released the start-up: the display first, the
    // close second.
    ASSERT_TRUE(RunUntil([&] { return consentEvents().size() == 2; }));
    // The vector is a temporary, but it holds pointers to the recorder's records, so the reference
    // stays usable after the statement.
    const auto& display = *consentEvents()[0];
    constexpr std::size_t HubParameters = 7;  // id, date, client_ts, play times, timer, occurence
    EXPECT_EQ(display.Key, "display_gdpr_popup");
    EXPECT_EQ(display.EventValue, 1.0f);
    // Three parameters of its own, namely location, first_open and lat_user, plus 7 from the hub
    // make 10.
    EXPECT_EQ(display.Parameters.size(), 3u + HubParameters);
    EXPECT_EQ(text(*display.Parameters.Find("location")), "first_open");
    EXPECT_TRUE(flag(*display.Parameters.Find("first_open")));
    EXPECT_FALSE(flag(*display.Parameters.Find("lat_user")));

    const auto& close = *consentEvents()[1];
    EXPECT_EQ(close.Key, "close_gdpr_popup");
    // Nine purposes, the eight listed ones and old_purpose, give two parameters each: the value
    // and its sent_to_sdk flag. That makes 5 + 18 + 7 = 30.
    EXPECT_EQ(close.Parameters.size(), 5u + 2 * 9 + HubParameters);
    EXPECT_EQ(text(*close.Parameters.Find("language")), "en");
    EXPECT_EQ(text(*close.Parameters.Find("force_quit_reason")), "No");
    // The whole stored map, an id the pop-up did not show included.
    EXPECT_EQ(std::any_cast<std::int32_t>(*close.Parameters.Find("consent_old_purpose")), 0);
    // The flag follows the value: 0 reads as false here, and the 2 of debug_maintain below reads
    // as true.
    EXPECT_FALSE(flag(*close.Parameters.Find("consent_old_purpose_sent_to_sdk")));
    EXPECT_EQ(std::any_cast<std::int32_t>(*close.Parameters.Find("consent_debug_maintain")), 2);
    EXPECT_TRUE(flag(*close.Parameters.Find("consent_debug_maintain_sent_to_sdk")));
    // After the hub's own two, the consent properties in the stored order (the advertising-id
    // service's own two left aside).
    auto properties = recorder->Properties();
    // This filters the local list of pointers only; the recorder keeps its records.
    std::erase_if(properties, [](const auto* p) { return p->Key == "idfa_consent" || p->Key == "idfa"; });
    // Two hub properties plus one for each of the nine stored answers.
    ASSERT_EQ(properties.size(), 2u + 9u);
    EXPECT_EQ(properties[0]->Key, "is_zarvexer");
    EXPECT_EQ(properties[1]->Key, "zarvex_device_id");
    EXPECT_EQ(properties[2]->Key, "gdpr_old_purpose");
    EXPECT_FALSE(flag(properties[2]->PropertyValue));
    // Stored order puts old_purpose at 2, since it was there before the pop-up, then
    // debug_maintain at 3, first_party_analytics at 4, third_party_analytics at 5 and
    // in_app_monetisation at 6.
    EXPECT_EQ(properties[6]->Key, "gdpr_in_app_monetisation");
    EXPECT_TRUE(flag(properties[6]->PropertyValue));
}

// What cannot be shown or asked ends the wait with a line, never a crash or a stuck start.
TEST_F(ConsentFlow, MissingLayoutSettingsOrAdvertisingIdService) {
    {
        // The three cases share one fixture, store and log. The first two shut the engine down and
        // remove their broken overlay at the end, so the next one boots from a sound state. They
        // also store no answer, which is why the third still gets a start pop-up.
        SCOPED_TRACE("layout missing");
        // The orientation selects the layout's name, so the landscape file is the one to break.
        Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
        // Text that does not parse hides the shipped layout and is reported in the same way as an
        // absent one.
        WriteOverlay("GDPRInternal/GDPR_LAYOUT_Landscape.json", "not json");
        Boot(ScenarioList());
        ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
        // A missing layout lets the service succeed without an answer; missing settings, in the
        // next case, make it fail. Either way the registry finishes its start.
        EXPECT_EQ(registry->GetServiceStatus<GDPRManager>(), ServiceStatus::SUCCESS);
        EXPECT_TRUE(AnyLineHas(
            "[GDPRManager] GDPR_LAYOUT_Landscape not found in the Resources folder of the Package."));
        EXPECT_EQ(AfterConsentService::Starts, 1);
        // The question is still open: nothing was stored on the player's behalf, so a later start
        // asks again.
        EXPECT_TRUE(Storage()->NeedsStartPopup());
        EXPECT_FALSE(Engine::PreferenceStore::Instance()->HasKey(ConsentStorage::CONSENT_CACHE_KEY));
        // A later request completes without storing or sending anything.
        auto task = Gdpr()->ShowPopUp("settings");
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        // The result is true although nothing was shown, so callers cannot take it as proof of an
        // answer; the store is what tells.
        EXPECT_TRUE(task.Result());
        EXPECT_FALSE(Engine::PreferenceStore::Instance()->HasKey(ConsentStorage::CONSENT_CACHE_KEY));
        EXPECT_TRUE(ConsentRequests().empty());
        // The orientation is put back so that the following cases use the normal layout.
        Engine::Screen::ClearOrientation();
        std::filesystem::remove(folder.Path() / "overlay" / "GDPRInternal" / "GDPR_LAYOUT_Landscape.json");
        Engine::Resources::ClearCache();
        Engine::EngineLoop::Shutdown();
    }
    {
        SCOPED_TRACE("settings asset missing");
        WriteOverlay("GdprConfig.json", "{broken");
        Boot(ScenarioList());
        ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
        // The registry counts as initialized even with this service failed, so the game is not
        // held up.
        EXPECT_EQ(registry->GetServiceStatus<GDPRManager>(), ServiceStatus::FAILURE);
        EXPECT_TRUE(AnyLineHas(GDPRManager::MissingConfigLine));
        EXPECT_EQ(Popup(), nullptr);
        auto task = Gdpr()->ShowPopUp("settings");
        // Completed on return, with no frame or drain in between, so a caller awaiting it cannot
        // get stuck.
        EXPECT_TRUE(task.IsCompleted());
        std::filesystem::remove(folder.Path() / "overlay" / "GdprConfig.json");
        Engine::Resources::ClearCache();
        Engine::EngineLoop::Shutdown();
    }
    {
        SCOPED_TRACE("advertising-id service missing");
        auto list = ScenarioList();
        // Erases by value, leaving the order of the other services as it was.
        std::erase(list, std::string(IdfaManagerName));
        Boot(list);
        ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
        EXPECT_TRUE(AnyLineHas("IdfaManager is not available: ad tracking is taken as limited."));
        // With nobody to ask about tracking, the limited case applies, and the details button is
        // hidden as in the test with limited tracking.
        EXPECT_FALSE(
            Popup()->Page(PageName::FirstPage)->GetComponent<FirstPage>()->goToDetails->activeSelf());
        ASSERT_TRUE(Press(FirstPageAcceptAll));
        ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
        // Accept-all under assumed limited tracking declines the optional purpose, while the
        // mandatory one below remains granted.
        EXPECT_FALSE(Storage()->GetConsent(ConsentKeys::InAppMonetisation));
        EXPECT_TRUE(Storage()->GetConsent(ConsentKeys::DebugMaintain));
    }
}

// Follows the way into the partners page and back, watching which objects are kept and which are
// built again.
TEST_F(ConsentFlow, PartnersPageListsOnlyPartnersWithALinkAndOpensThem) {
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
    ASSERT_TRUE(Press(FirstPageDetails));
    auto* monetisation = Main()->_purposeBehaviours[0].Get();
    ASSERT_EQ(monetisation->Id, "in_app_monetisation");
    // Opening the row by its arrow is what reveals the description and the partners link used
    // next.
    monetisation->ClickOnArrow();
    EXPECT_TRUE(monetisation->partnersLabel->gameObject()->activeSelf());
    EXPECT_TRUE(monetisation->descriptionLabel->gameObject()->activeSelf());
    monetisation->partnersLabel->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(Visible(PageName::Partners));
    auto* partners = Popup()->Page(PageName::Partners);
    // Lines already marked for destruction can still be found among the children, so they are
    // skipped; otherwise a reopened page could report old and new lines together.
    auto names = [&] {
        std::vector<std::string> found;
        for (auto* line : partners->gameObject()->GetComponentsInChildren<PartnerLineBehaviour>())
            if (!line->IsDestroyPending()) found.push_back(line->partnerNameLabel->text());
        return found;
    };
    // 17 names, of which Yandex and the engine maker's network have no row.
    auto listed = names();
    // 17 configured names minus the two without a row leave 15.
    EXPECT_EQ(listed.size(), 15u);
    EXPECT_EQ(listed.front(), "AdColony");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Yandex"), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Applovin"), 1);

    // Taken in the same order as the names, so index 0 is the first partner listed and its own
    // address must be the one opened.
    auto lines = partners->gameObject()->GetComponentsInChildren<PartnerLineBehaviour>();
    lines[0]->LinkToUrlLabel->GetComponent<Engine::Button>()->Press();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open",
                                                   "https://partners.travor-race.invalid/adcolony/privacy"}));
    EXPECT_EQ(lines[0]->LinkToUrlLabel->text(), "Privacy policy");

    // Back keeps the rows and their toggles; the next opening builds its lines anew.
    monetisation->ClickOnToggle();
    // Remembered after the toggle was flipped, so the check after going back would notice a row
    // reset to its initial state.
    bool toggled = monetisation->_defaultConsent;
    ASSERT_TRUE(Press("Window/PartnersPage/Back"));
    EXPECT_TRUE(Visible(PageName::MainPage));
    // The same object, not just an equal row: the main page keeps its rows while another page is
    // shown.
    EXPECT_EQ(Main()->_purposeBehaviours[0].Get(), monetisation);
    EXPECT_EQ(monetisation->_defaultConsent, toggled);
    Engine::EngineLoop::RunFrames(1);
    // Row 1 is third_party_analytics. Its two partners must be the full list, with nothing left
    // over from the 15 lines of the previous opening.
    Main()->_purposeBehaviours[1]->ClickOnPartners();
    EXPECT_EQ(names(), (std::vector<std::string>{"Adjust", "GameAnalytics"}));
}

TEST_F(ConsentFlow, BodyLinksOpenTheLegalPagesAndHonourTheReplacements) {
    // Loaded separately to have the expected addresses at hand, so the test does not repeat them
    // as text.
    auto config = Zarvex::GDPR::GdprConfig::Load();
    ASSERT_NE(config, nullptr);
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
    auto* page = Popup()->Page(PageName::FirstPage);
    auto* body = page->BodyLabel.Get();
    // The order matters: a run's linkIndex counts into this list, so 0 means the terms and 1 the
    // privacy page.
    EXPECT_EQ(body->LinkIds(), (std::vector<std::string>{"terms", "privacy"}));
    // Without a font there would be no glyphs to lay out and no run to click on.
    ASSERT_NE(body->font(), nullptr) << "the default font is not installed";
    Engine::EngineLoop::RunFrames(3);  // the layout groups size the body
    // The screen centre of a laid-out run of the body.
    auto centreOf = [&](const Engine::TextRun& run) {
        // Run rectangles are in the label's local space, while a click carries a screen position,
        // so the centre is transformed first.
        const glm::vec3 p =
            body->rectTransform()->TransformPoint({run.rect.center().x, run.rect.center().y, 0.0f});
        return glm::vec2(p);
    };
    // These point into the label's own list of runs. No frame is run before their last use, so the
    // layout they refer to stays in place.
    const Engine::TextRun* plain = nullptr;
    const Engine::TextRun* privacy = nullptr;
    for (const Engine::TextRun& run : body->runs()) {
        // A negative linkIndex marks plain text. Runs without glyphs are passed over, as they
        // offer no visible spot to click.
        if (run.linkIndex < 0 && !plain && !run.glyphs.empty()) plain = &run;
        if (run.linkIndex == 1 && !privacy) privacy = &run;
    }
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(privacy, nullptr);
    Engine::PointerEventData click;
    // Beside the links nothing opens; on the second link its page does.
    click.position = centreOf(*plain);
    page->OnPointerClick(click);
    // Checked before the second click, so an address opened by the plain text cannot be mistaken
    // for the link's.
    EXPECT_TRUE(opened.empty());
    click.position = centreOf(*privacy);
    page->OnPointerClick(click);
    page->OpenLink("terms");
    page->OpenLink("elsewhere");
    // Three attempts follow the plain click, but an unknown id opens nothing, which leaves two:
    // the clicked privacy link first, then the terms.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0][1], config->StaticConfig.PrivacyPolicyLink);
    EXPECT_EQ(opened[1][1], config->StaticConfig.TermsLink);
    // -1 stands for no selected link; the click must not leave its link selected.
    EXPECT_EQ(page->m_selectedLink, -1);

    // Changed on the page's own settings after it was built, so the replacement has to be looked
    // up when the link is opened, not when the page is made.
    page->GdprConfig->customTermsUrl = "https://example.org/terms";
    page->OpenLink("terms");
    EXPECT_EQ(opened.back()[1], "https://example.org/terms");
}

// A handler of the closed event that opens the next pop-up keeps it on screen.
TEST_F(ConsentFlow, ReopeningFromTheClosedEventKeepsTheNewPopup) {
    Engine::PreferenceStore::Instance()->SetInt(ConsentStorage::FIRST_DISPLAY_INSTALL, 1);
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
    // The controller is taken once and used across the close, since it is the object that has to
    // keep the second pop-up apart from the first.
    auto* controller = Gdpr()->PopupController();
    // The closed event can fire again for the second pop-up. The flag limits the handler to a
    // single reopening.
    bool reopened = false;
    controller->OnClosed.Add([&](const ConsentMap*) {
        if (reopened) return;
        reopened = true;
        controller->ShowPopup("again");
    });
    auto task = Gdpr()->ShowPopUp("settings");
    ASSERT_TRUE(Press(MainPageValidate));
    // The first request's task completes although another pop-up is already open.
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    // Two frames give the delayed removal of the first pop-up time to happen; if it took the new
    // one or its holder along, the checks below would notice.
    Engine::EngineLoop::RunFrames(2);
    ASSERT_TRUE(reopened);
    ASSERT_NE(controller->Popup(), nullptr);
    ASSERT_NE(controller->Holder(), nullptr);
    EXPECT_TRUE(controller->Popup()->gameObject()->activeInHierarchy());
    // The holder must also keep its routine runner, not merely exist.
    EXPECT_EQ(controller->Holder()->GetComponent<GdprPopupController::RoutineRunner>() != nullptr, true);
}

}  // namespace

// The settings pop-up as a desktop player meets it: its button labels centred, the list's scroll
// bar handle as tall as the share of the list in view, and the mouse wheel over the list scrolls it.
TEST_F(ConsentFlow, SettingsPopupCentresItsButtonsSizesItsHandleAndScrollsWithTheWheel) {
    Engine::PreferenceStore::Instance()->SetInt(ConsentStorage::FIRST_DISPLAY_INSTALL, 1);
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
    Engine::Task<bool> shown = Gdpr()->ShowPopUp("settings");
    ASSERT_NE(Popup(), nullptr);
    // The layout needs some frames before sizes and positions can be read.
    Engine::EngineLoop::RunFrames(5);

    for (const char* button : {"Window/MainPage/BotHolder/Validate", "Window/MainPage/BotHolder/AcceptAll"}) {
        auto* label = Popup()->transform()->Find(std::string(button) + "/Label");
        ASSERT_NE(label, nullptr) << button;
        EXPECT_EQ(label->gameObject()->GetComponent<Zarvex::GDPR::GdprLabel>()->alignment(),
                  Engine::TextAnchor::MiddleCenter)
            << button;
    }

    auto* view = static_cast<Engine::RectTransform*>(Popup()->transform()->Find("Window/MainPage/Scroll"));
    auto* content = static_cast<Engine::RectTransform*>(view->Find("Content"));
    auto* bar = view->Find("Scrollbar")->gameObject()->GetComponent<Engine::Scrollbar>();
    ASSERT_TRUE(view && content && bar);
    // With the rows closed the content is no taller than the view, so the handle fills the bar:
    // size 1.
    EXPECT_LE(content->rect().height, view->rect().height);
    EXPECT_FLOAT_EQ(bar->size, 1.0f) << "the whole list is in view";
    // Every row opened: the list grows past the view and the handle shrinks with it.
    for (auto& row : Main()->_purposeBehaviours)
        row->transform()->Find("Header/Arrow")->gameObject()->GetComponent<Engine::Button>()->Press();
    // Opening the rows changes their heights, and the list and its bar follow only after new
    // layout passes.
    Engine::EngineLoop::RunFrames(5);
    const float viewHeight = view->rect().height, contentHeight = content->rect().height;
    ASSERT_GT(contentHeight, viewHeight);
    // The handle shows the visible share: a view of 600 over a content of 1500 would give 0.4. The
    // small tolerance allows for float rounding.
    EXPECT_NEAR(bar->size, viewHeight / contentHeight, 1e-3f);

    // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the view.
    const auto corners = view->GetWorldCorners();
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    // Read before the input is queued, so the movement can be judged without knowing the scroll
    // speed.
    const float before = content->anchoredPosition().y;
    // The pointer has to be over the list before the wheel turns, since the scroll goes to
    // whatever lies under it; hence the order of the two queued inputs.
    Engine::Input::QueuePointerMove(centre);
    Engine::Input::QueueScroll({0.0f, -3.0f});  // towards the player: further down the list
    Engine::EngineLoop::RunFrames(3);
    // Moving further down the list shifts the content upwards, which raises its y offset, while
    // the bar's value falls from 1, the top.
    EXPECT_GT(content->anchoredPosition().y, before);
    EXPECT_LT(bar->value(), 1.0f) << "the handle left the top";
}
