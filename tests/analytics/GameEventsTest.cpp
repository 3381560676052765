/*
 * Checks the event builders for races, menus, pop-ups and reached levels by the records that
 * arrive at a recording provider. A builder call becomes one or more hub events, Deliver() brings
 * them to the recorder, and the tests read names, parameters and values there. The race counters
 * and the reached level are also kept in the preference store, so the tests look at the stored
 * values too. Builder calls made before the hub has started are logged and dropped.
 */
#include "analytics/ArcadeGameEvents.h"
#include "analytics/CommonEvents.h"
#include "analytics/PopupEvents.h"
#include "analytics/adjust/AdjustConversionEventsBehaviour.h"
#include "playerdata/ports/ServicePort.h"
#include "tests/analytics/AnalyticsFixture.h"

using Game::Ports::COMPLETION_STATUS;
using Zarvex::Analytics::AdjustConversionEventsBehaviour;
using Zarvex::Analytics::ArcadeGameEvents;
using Zarvex::Analytics::CommonEvents;
using Zarvex::Analytics::PopupEvents;
using Record = RecordingAnalyticsProvider::Record;

namespace {

using GameEvents = AnalyticsFixture;

std::string Stored() {
    return Engine::PreferenceStore::Instance()->GetString(ArcadeGameEvents::CACHE_KEY, "<none>");
}

// One player's races on a fresh install and after a relaunch: what each step sends and what the
// counters hold.
TEST_F(GameEvents, RacesCountAttemptsAndRetriesPerModeAndLevel) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    auto* builder = Game::Ports::IArcadeGameEvents::Instance();
    ASSERT_EQ(builder, &ArcadeGameEvents::Instance()) << "the game flow reaches the builder through its port";

    // The steps share one run and build on each other's counters, so their order matters and a
    // step cannot be moved or removed alone.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;                       // delivered, in order
        std::vector<std::pair<std::string, std::string>> has;  // parameters of the first event
        const char* stored;                                    // the counters' text afterwards
    };
    // The caller's "attempt" of 99 collides with the builder's own parameter and loses, as the
    // first start reports 1. "Extra" has no rival and arrives under its lower-case name.
    Zarvex::Ports::IAnalyticsHub::ParamDict custom = {{"attempt", std::any(99)},
                                                      {"Extra", std::any(std::string("x"))}};
    // A start reports what the counters will be and an end saves them: the first start sends
    // attempt 1 while nothing is stored, and the loss then stores 1. The win at level 3 sets the
    // last cleared level to 3 and the attempts back to 0. From then on a start at level 3 or lower
    // is a retry with attempt 0. The retry of classic 2 has no end of its own, so "classic2":1
    // first appears in the text when the daily race's loss saves the counters.
    const std::vector<Step> steps = {
        {"first start of classic 3",
         [&] { builder->StartGame("classic", 3, "Runner", &custom); },
         {"start_game"},
         {{"skin_name", "Runner"},
          {"attempt", "1"},
          {"retry", "0"},
          {"extra", "x"},
          {"mode", "classic"},
          {"level", "3"}},
         "<none>"},
        {"a loss",
         [&] { builder->EndGame(COMPLETION_STATUS::FAIL, -1, "wall", 40, &custom); },
         {"end_game", "game_attempt"},
         {{"status", "FAIL"},
          {"death_item", "wall"},
          {"completion", "40"},
          {"score", "-1.000000"},
          {"extra", "x"}},
         R"({"numberOfRetries":{"classic3":0},"lastStageCleared":{"classic":-1},"numberOfAttempt":{"classic":1}})"},
        {"second start, no skin",
         [&] { builder->StartGame("classic", 3, {}); },
         {"start_game"},
         {{"skin_name", "NONE"}, {"attempt", "2"}, {"retry", "0"}},
         R"({"numberOfRetries":{"classic3":0},"lastStageCleared":{"classic":-1},"numberOfAttempt":{"classic":1}})"},
        {"a win",
         [&] { builder->EndGame(COMPLETION_STATUS::COMPLETE, 120, {}, 100); },
         {"end_game", "game_attempt", "game_reached"},
         {{"status", "COMPLETE"}, {"death_item", "NONE"}, {"completion", "100"}},
         R"({"numberOfRetries":{"classic3":0},"lastStageCleared":{"classic":3},"numberOfAttempt":{"classic":0}})"},
        {"a cleared level again",
         [&] { builder->StartGame("classic", 3, "Runner"); },
         {"start_game"},
         {{"attempt", "0"}, {"retry", "1"}},
         R"({"numberOfRetries":{"classic3":0},"lastStageCleared":{"classic":3},"numberOfAttempt":{"classic":0}})"},
        {"its end",
         [&] { builder->EndGame(COMPLETION_STATUS::COMPLETE, 80, {}, 100); },
         {"end_game", "game_retry"},
         {},
         R"({"numberOfRetries":{"classic3":1},"lastStageCleared":{"classic":3},"numberOfAttempt":{"classic":0}})"},
        {"a lower level counts a retry",
         [&] { builder->StartGame("classic", 2, "Runner"); },
         {"start_game"},
         {{"attempt", "0"}, {"retry", "1"}, {"level", "2"}},
         R"({"numberOfRetries":{"classic3":1},"lastStageCleared":{"classic":3},"numberOfAttempt":{"classic":0}})"},
        {"another mode has its own counters",
         [&] { builder->StartGame("dailyrace", 0, "Runner"); },
         {"start_game"},
         {{"attempt", "1"}, {"retry", "0"}, {"mode", "dailyrace"}, {"level", "0"}},
         R"({"numberOfRetries":{"classic3":1},"lastStageCleared":{"classic":3},"numberOfAttempt":{"classic":0}})"},
        {"its loss",
         [&] { builder->EndGame(COMPLETION_STATUS::FAIL, -1, {}, 10); },
         {"end_game", "game_attempt"},
         {},
         R"({"numberOfRetries":{"classic3":1,"classic2":1,"dailyrace0":0},"lastStageCleared":{"classic":3,"dailyrace":-1},"numberOfAttempt":{"classic":0,"dailyrace":1}})"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Clearing before the act makes the event list hold this step's events alone, so the exact
        // comparison below also catches an extra event.
        Recorder()->ClearRecorded();
        step.act();
        ASSERT_TRUE(Deliver());
        EXPECT_EQ(EventNames(), step.events);
        auto events = Recorder()->Events();
        ASSERT_FALSE(events.empty());
        // The checks read the first event, which is the start_game or end_game itself; the
        // game_attempt, game_retry or game_reached after it is checked by name.
        for (const auto& [key, value] : step.has) EXPECT_EQ(Text(*events[0], key), value) << key;
        EXPECT_EQ(Stored(), step.stored);
    }

    // The win set the property and its attempt count was the event's value.
    EndRun();
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    Recorder()->ClearRecorded();
    // Level 4 lies above the stored last cleared level 3, so this start counts as a new attempt
    // and not as a retry: the stored 0 plus 1.
    builder->StartGame("classic", 4, "Runner");
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Text(*Recorder()->LastEvent("start_game"), "attempt"), "1") << "the counters came back";
}

// The loss sends attempt count 1 and the win sends 2. The win therefore takes its value before it
// sets the counter back to 0, and a reset moved ahead of the event would send the wrong count.
TEST_F(GameEvents, AWinSendsTheAttemptCountAndTheReachedProperty) {
    ASSERT_TRUE(Launch());
    auto& builder = ArcadeGameEvents::Instance();
    builder.StartGame("classic", 5, "Runner");
    builder.EndGameFailed("saw", 20);
    builder.StartGame("classic", 5, "Runner");
    builder.EndGameSuccess(300);
    ASSERT_TRUE(Deliver());
    std::vector<float> attempts;
    for (const auto* e : Recorder()->Events())
        if (e->Key == "game_attempt") attempts.push_back(e->EventValue);
    EXPECT_EQ(attempts, (std::vector<float>{1, 2}));
    // The win is the last thing to set a property here, so the newest one carries the reached
    // level. It is held as a 32-bit integer, and the any_cast throws on any other type.
    const auto& property = *Recorder()->Properties().back();
    EXPECT_EQ(property.Key, "game_reached");
    EXPECT_EQ(std::any_cast<std::int32_t>(property.PropertyValue), 5);
    EXPECT_EQ(Text(*Recorder()->LastEvent("end_game"), "score"), "300.000000");
}

// StartRun() brings up the engine without the services, so the three calls below find no hub. The
// stored text is valid JSON of the wrong kind, an array, and has to be read as empty counters
// instead of stopping the builder.
TEST_F(GameEvents, BuildersRefuseBeforeTheHubStartsAndABrokenStoreStartsEmpty) {
    Prefs().SetString(ArcadeGameEvents::CACHE_KEY, "[not an object]");
    StartRun();
    ArcadeGameEvents::Instance().StartGame("classic", 1, "Runner");
    ArcadeGameEvents::Instance().EndGame(COMPLETION_STATUS::FAIL, -1, {}, 0);
    CommonEvents::OpenMenu("Shop");
    EXPECT_EQ(
        CountLines("Failed to send StartGame event for level '1' in mode 'classic', AnalyticsCenter has not "
                   "been initialized!"),
        1);
    // The refused start left no current race behind, which is why the end reports level -1 and an
    // empty mode instead of classic 1.
    EXPECT_EQ(
        CountLines("Failed to send EndGame event for level '-1' in mode '', AnalyticsCenter has not been "
                   "initialized!"),
        1);
    EXPECT_EQ(
        CountLines("[CommonEvents.OpenMenu] Failed to send OpenMenu Shop event, AnalyticsCenter has not been "
                   "initialized!"),
        1);
    ASSERT_TRUE(StartServices());
    ASSERT_TRUE(Deliver());
    // The refused calls were not held for later: after the start-up the launch's own session start
    // is the one event delivered. The next start then counts from zero and reports attempt 1.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"session_start"});
    ArcadeGameEvents::Instance().StartGame("classic", 1, "Runner");
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Text(*Recorder()->LastEvent("start_game"), "attempt"), "1");
}

TEST_F(GameEvents, MenusClosePreviousOneWithItsTimeAndPopupsReportTheirPlace) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Deliver());
    Recorder()->ClearRecorded();
    CommonEvents::OpenMenu("Shop");
    // The simulated clock moves by 12 s and a frame then runs before the next menu opens, so the
    // closing event has a time to report.
    clock->AdvanceSeconds(12);
    Engine::EngineLoop::RunFrame();
    // The caller's "custom_menu" replaces the name that OpenMenu would send there, while "menu"
    // still takes the real name, ChestRoom. This is the reverse of StartGame, where the builder's
    // own "attempt" wins over the caller's.
    Zarvex::Ports::IAnalyticsHub::ParamDict extra = {{"custom_menu", std::any(std::string("Chest Room v2"))},
                                                     {"from", std::any(std::string("endgame"))}};
    CommonEvents::OpenMenu("ChestRoom", &extra);
    PopupEvents::ShowRatingPopUp("FourthGame");
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"open_menu", "close_menu", "open_menu", "show_popup"}));
    auto events = Recorder()->Events();
    EXPECT_EQ(Text(*events[0], "custom_menu"), "Shop");
    EXPECT_EQ(Text(*events[1], "custom_menu"), "Shop");
    EXPECT_EQ(Text(*events[1], "menu"), "Shop") << "normalised while Shop was still the open menu";
    // The 12 s advance is a lower bound, as frames may add time of their own. The "time" parameter
    // is the same number as text.
    EXPECT_GE(events[1]->EventValue, 12.0f);
    EXPECT_EQ(Text(*events[1], "time"), std::to_string(events[1]->EventValue));
    EXPECT_EQ(Text(*events[2], "custom_menu"), "Chest Room v2");
    EXPECT_EQ(Text(*events[2], "from"), "endgame");
    EXPECT_EQ(Text(*events[2], "menu"), "ChestRoom");
    EXPECT_EQ(Text(*events[3], "popup"), "rating");
    EXPECT_EQ(Text(*events[3], "location"), "FourthGame");
}

TEST_F(GameEvents, LevelConversionFiresOnlyTheReachedThresholdAndOnlyRises) {
    auto services = HubServices();
    services.push_back(Game::Ports::ILevelConversionEvents::ServiceTypeName);
    ASSERT_TRUE(Launch(services));
    auto* port = Zarvex::Ports::ServicePort::Get<Game::Ports::ILevelConversionEvents>(*registry);
    ASSERT_NE(port, nullptr);
    // With no thresholds set the call must leave the store untouched. A level kept here would
    // block lower thresholds that are set later.
    port->TriggerLevelReached(4);
    EXPECT_FALSE(Prefs().HasKey(AdjustConversionEventsBehaviour::LEVEL_REACHED_KEY))
        << "no entries, nothing kept";

    auto* behaviour = dynamic_cast<AdjustConversionEventsBehaviour*>(port);
    behaviour->LevelsReached = {{2, "", "tok2", ""}, {5, "", "tok5", ""}, {10, "", "", ""}};
    ASSERT_TRUE(Deliver());
    Recorder()->ClearRecorded();
    // The first 2 equals a threshold and sends its event, and the second 2 is not above the kept
    // level. 3 is no threshold, and 6 has passed 5 without being equal to it, so tok5 is not sent.
    // 10 sends nothing either, yet the kept level rises to 10.
    for (int level : {2, 2, 3, 6, 10}) port->TriggerLevelReached(level);
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"sent_adjust_conversion_event"});
    const auto* sent = Recorder()->LastEvent("sent_adjust_conversion_event");
    EXPECT_EQ(Text(*sent, "adjust_event_name"), "2 level reached");
    EXPECT_EQ(Text(*sent, "adjust_event_token"), "tok2");
    EXPECT_EQ(CountLines("Send event $level reached with threshold 2 with key $tok2"), 1);
    EXPECT_EQ(Prefs().GetInt(AdjustConversionEventsBehaviour::LEVEL_REACHED_KEY), 10);
}

}  // namespace
