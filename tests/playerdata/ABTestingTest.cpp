/*
 * Runs the A/B testing service together with storage, sessions and analytics, and checks how
 * players get their groups. A test may write preferences and a replacement test list first; Start
 * then brings the services up, which converts legacy keys, prunes dropped tests, draws or forces
 * groups and sends events for new assignments. Results are read back through the service, the
 * storage, the preferences, the recorded events and the log. Preferences persist from one run to
 * the next within a test, so a second Start acts as the player's next launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "analytics/SessionUtilities.h"
#include "foundation/extensions/ExtensionsRandom.h"
#include "foundation/logging/ZarLogger.h"
#include "playerdata/segmentation/ABTestingConfig.h"
#include "playerdata/segmentation/ABTestingDataStorage.h"
#include "tests/playerdata/SegmentationFixture.h"

using Zarvex::Abtesting::ABTesting;
using Zarvex::Abtesting::ABTestingConfig;
using Zarvex::Abtesting::ABTestingDataStorage;
using Zarvex::Services::ServiceStatus;

namespace {

// The services each run starts. The tests also fetch SessionUtilities and ABTestingDataStorage
// from the running set, so those two must stay in the list.
const std::vector<std::string> AbServices = {
    "Zarvex.DataCacheNS.DataCacheLocal", "Zarvex.Analytics.AnalyticsCenter",
    "Zarvex.Analytics.SessionUtilities", "Zarvex.Abtesting.ABTestingDataStorage",
    "Zarvex.Abtesting.ABTesting",
};

// Mirrors the tests and groups in the shipped content and must change along with it. It applies
// whenever a test does not call WriteTests.
const std::map<std::string, std::set<std::string>> ShippedGroups = {
    {"DailyRace", {"WithPoint", "WithoutPoint"}},
    {"IAPBanners", {"PointBanner", "PointNoBanner", "NoPointBanner", "NoPointNoBanner"}},
    {"ChestSensi", {"ChestASensiA", "ChestASensiB", "ChestBSensiA", "ChestBSensiB"}},
};

class AbTests : public SegmentationFixture {
protected:
    // A run of the A/B services with draws from a seeded source.
    void Start(std::uint64_t seed = 7) {
        auto random = std::make_shared<Zarvex::Extensions::Random>(seed);
        StartRun(AbServices, T0,
                 [random](ABTesting& ab) { ab.SetRandomSource([random] { return random->NextDouble(); }); });
        ASSERT_TRUE(RunUntilStarted());
        ab = Service<ABTesting>();
        ASSERT_NE(ab, nullptr);
        EXPECT_EQ(registry->GetServiceStatus<ABTesting>(), ServiceStatus::SUCCESS);
    }
    // Keeps two cases apart that are easy to mix up: a record without a group gives "", no record
    // at all gives "<no record>".
    std::string Group(const std::string& test) { return ab->GetGroup(test).value_or("<no record>"); }
    // Replaces the whole test list through the overlay. Call it before Start, since the list is
    // applied during the start.
    void WriteTests(const std::string& configsJson) {
        WriteOverlay(std::string(Zarvex::ABTestingSceneDataPath),
                     "{\"abTestingConfigs\": " + configsJson + "}");
    }
    ABTesting* ab = nullptr;
};

TEST_F(AbTests, GroupsAreDrawnOnceKeptAcrossRunsAndRemovedTestsArePruned) {
    Start();
    std::vector<std::string> expectedEvents;
    for (const auto& [test, groups] : ShippedGroups) {
        std::string group = Group(test);
        EXPECT_TRUE(groups.count(group)) << test << " got " << group;
        expectedEvents.push_back(Delivered("ab " + test + " " + group));
    }
    // Both lists are sorted because the map above iterates by test name, which need not be the
    // order in which the events were sent.
    std::vector<std::string> events = EventNames();
    std::sort(events.begin(), events.end());
    std::sort(expectedEvents.begin(), expectedEvents.end());
    EXPECT_EQ(events, expectedEvents);
    EXPECT_EQ(Service<Zarvex::Analytics::SessionUtilities>()->SessionNumber(), 1);
    std::map<std::string, std::string> firstGroups;
    for (const auto& entry : ShippedGroups) firstGroups[entry.first] = Group(entry.first);
    EndRun();

    // Second session, other seed: the same groups and nothing sent.
    Start(99);
    EXPECT_EQ(Service<Zarvex::Analytics::SessionUtilities>()->SessionNumber(), 2);
    for (const auto& [test, group] : firstGroups) EXPECT_EQ(Group(test), group) << test;
    EXPECT_EQ(EventNames(), std::vector<std::string>{});
    EndRun();

    // A test dropped from the content loses its record; the others keep theirs.
    WriteTests(R"([{"ABTestName": "DailyRace", "groups": [{"groupName": "WithPoint", "probability": 1},
                                                          {"groupName": "WithoutPoint", "probability": 1}]},
                   {"ABTestName": "ChestSensi", "groups": [{"groupName": "ChestASensiA", "probability": 1}]}])");
    Start();
    EXPECT_EQ(Group("IAPBanners"), "<no record>");
    EXPECT_EQ(Group("DailyRace"), firstGroups["DailyRace"]);
    EXPECT_EQ(Group("ChestSensi"), firstGroups["ChestSensi"]);
    EXPECT_EQ(EventNames(), std::vector<std::string>{});
    EXPECT_EQ(Prefs().GetString(ABTestingDataStorage::CACHE_KEY),
              R"({"value":[{"testName":"DailyRace","groupName":")" + firstGroups["DailyRace"] +
                  R"(","isTestFinished":false},{"testName":"ChestSensi","groupName":")" +
                  firstGroups["ChestSensi"] + R"(","isTestFinished":false}]})");
}

TEST_F(AbTests, LegacyGroupIsTakenOverOnceAndItsKeyDeleted) {
    // The old format kept one key per test, with the group name as its value. It has to be in
    // place before the first start, which is the one that converts.
    Prefs().SetString("AB_GROUP_ChestSensi", "ChestBSensiA");
    Start();
    EXPECT_EQ(Group("ChestSensi"), "ChestBSensiA");
    EXPECT_FALSE(Prefs().HasKey("AB_GROUP_ChestSensi"));
    EXPECT_EQ(Prefs().GetInt("ab_test_data_conversion_done"), 1);
    std::vector<std::string> events = EventNames();
    // The two other shipped tests are drawn and reported. The group taken over is an old
    // assignment, so it sends no event.
    EXPECT_EQ(events.size(), 2u);
    for (const auto& name : events) EXPECT_EQ(name.find("ab_chestsensi"), std::string::npos) << name;
    EndRun();

    // A legacy key written again later is not converted again.
    Prefs().SetString("AB_GROUP_ChestSensi", "ChestASensiA");
    Start();
    EXPECT_EQ(Group("ChestSensi"), "ChestBSensiA");
    // The done flag set by the first start stops the conversion, so the new key is neither applied
    // nor deleted.
    EXPECT_EQ(Prefs().GetString("AB_GROUP_ChestSensi"), "ChestASensiA");
}

// One start with every kind of faulty or forced test: each is handled on its own, the start
// still completes, and the sound tests get their groups.
TEST_F(AbTests, OldUsersAndFaultyTestsAreHandledPerTest) {
    Prefs().SetInt(Zarvex::Analytics::SessionUtilities::SESSION_NUMBER_KEY, 3);  // this launch is session 4
    // indexOldUserGroup counts from 1, and 0 means that none was chosen. So 5 looks for index 4 in
    // a list of two and fails, while 2 gives "Second" even though its probability is 0, because
    // forcing skips the draw. AllZero has a group but no weight to draw from, so it ends up
    // without one.
    WriteTests(R"([
        {"ABTestName": "OutOfRange", "forceGroupToOldUser": true, "indexOldUserGroup": 5,
         "groups": [{"groupName": "A", "probability": 1}, {"groupName": "B", "probability": 1}]},
        {"ABTestName": "NoGroups", "groups": []},
        {"ABTestName": "ForcedSecond", "forceGroupToOldUser": true, "indexOldUserGroup": 2,
         "groups": [{"groupName": "First", "probability": 100}, {"groupName": "Second", "probability": 0}]},
        {"ABTestName": "ForcedNone", "forceGroupToOldUser": true, "indexOldUserGroup": 0,
         "groups": [{"groupName": "A", "probability": 1}]},
        {"ABTestName": "AllZero", "groups": [{"groupName": "A", "probability": 0}]},
        {"ABTestName": "Daily-Race_2", "groups": [{"groupName": "Group A", "probability": 1}]}
    ])");
    Start();
    EXPECT_TRUE(registry->IsInitialized());

    struct Case {
        const char* test;
        const char* group;  // "" for a record without a group
    };
    for (const Case& c : std::vector<Case>{{"OutOfRange", ""},
                                           {"NoGroups", ""},
                                           {"ForcedSecond", "Second"},
                                           {"ForcedNone", ""},
                                           {"AllZero", ""},
                                           {"Daily-Race_2", "Group A"}}) {
        EXPECT_EQ(Group(c.test), c.group) << c.test;
    }
    // Only the two tests that got a group send an event, in authored order. The names are
    // lower-cased and lose hyphens, underscores and spaces within each part: "Daily-Race_2" with
    // "Group A" becomes ab_dailyrace2_groupa.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ab_forcedsecond_second", "ab_dailyrace2_groupa"}));
    EXPECT_EQ(CountLines("[ABTesting] Group index 4 does not exist in AB test OutOfRange"), 1);
    EXPECT_EQ(CountLines("[ABTesting] Cannot call next on a empty pool ! (AB test : NoGroups)"), 1);
    EXPECT_EQ(CountLines(
                  "[ABTesting] [Init] You need to select a group for the old users for AB test : ForcedNone"),
              1);
}

TEST_F(AbTests, FinishedTestsMoveToTheKeptGroupOrKeepTheirs) {
    // Four tests start with a stored, unfinished group B, so a move to A is visible. NewFinished
    // has no record, to show what a player gets who first meets the test after it ended.
    Prefs().SetString(ABTestingDataStorage::CACHE_KEY,
                      R"({"value":[{"testName":"Kept1","groupName":"B","isTestFinished":false},)"
                      R"({"testName":"KeepTheirs","groupName":"B","isTestFinished":false},)"
                      R"({"testName":"BeyondList","groupName":"B","isTestFinished":false},)"
                      R"({"testName":"NoOption","groupName":"B","isTestFinished":false}]})");
    // Builds a test that offers A and B with equal weight; config is pasted in as a JSON object.
    auto finished = [](const char* name, const char* config) {
        return std::string(R"({"ABTestName": ")") + name +
               R"(", "groups": [{"groupName": "A", "probability": 1}, {"groupName": "B", "probability": 1}],
                  "finishedConfig": )" +
               config + "}";
    };
    WriteTests("[" + finished("Kept1", R"({"isABTestFinished": true, "indexKeptGroup": 1})") + "," +
               finished("KeepTheirs",
                        R"({"isABTestFinished": true, "indexKeptGroup": 1, "keepTheirGroups": true})") +
               "," + finished("BeyondList", R"({"isABTestFinished": true, "indexKeptGroup": 3})") + "," +
               finished("NoOption", R"({"isABTestFinished": true})") + "," +
               finished("NewFinished", R"({"isABTestFinished": true, "indexKeptGroup": 2})") + "]");
    Start();

    struct Case {
        const char* test;
        const char* group;
        bool finished;
    };
    auto* storage = Service<ABTestingDataStorage>();
    // indexKeptGroup also counts from 1: Kept1 moves from B to A, and NewFinished gets B from
    // index 2. KeepTheirs has index 1 as well, but keepTheirGroups takes precedence and the record
    // stays unfinished. Index 3 is beyond the two groups and NoOption gives no index, so both keep
    // B and stay unfinished.
    for (const Case& c : std::vector<Case>{{"Kept1", "A", true},
                                           {"KeepTheirs", "B", false},
                                           {"BeyondList", "B", false},
                                           {"NoOption", "B", false},
                                           {"NewFinished", "B", true}}) {
        auto record = storage->GetAbTestWithName(c.test);
        ASSERT_TRUE(record) << c.test;
        EXPECT_EQ(record->GroupName(), c.group) << c.test;
        EXPECT_EQ(record->IsTestFinished(), c.finished) << c.test;
    }
    // Neither moving a player to the kept group nor creating a finished record counts as an
    // assignment to report.
    EXPECT_EQ(EventNames(), std::vector<std::string>{});
    EXPECT_EQ(
        CountLines("[init] You need to select an option when AB Test is finished, for ab test : NoOption"),
        1);
    std::vector<std::string> finishedNames;
    for (const auto& record : storage->GetAllFinishedAbTests()) finishedNames.push_back(record->TestName());
    EXPECT_EQ(finishedNames, (std::vector<std::string>{"Kept1", "NewFinished"}));
}

TEST_F(AbTests, AnEmptyTestListKeepsTheStoredAssignments) {
    const std::string stored =
        R"({"value":[{"testName":"DailyRace","groupName":"WithPoint","isTestFinished":false}]})";
    Prefs().SetString(ABTestingDataStorage::CACHE_KEY, stored);
    // Every stored test is missing from an empty list, so normal pruning would delete all records.
    // An empty list is therefore treated as nothing authored, and pruning does not happen.
    WriteTests("[]");
    // The log settings are reached through a static call rather than through the fixture, so the
    // changed level is used for the start only and then set to ERROR.
    Zarvex::Logging::ZarLogger::UpdateSettings([](auto& s) {
        s.productionOverrideLevel = static_cast<Zarvex::Logging::ProdLogSeverityWithEmitterLevel>(-1);
    });
    Start();
    Zarvex::Logging::ZarLogger::UpdateSettings(
        [](auto& s) { s.productionOverrideLevel = Zarvex::Logging::ProdLogSeverityWithEmitterLevel::ERROR; });
    EXPECT_EQ(Group("DailyRace"), "WithPoint");
    EXPECT_EQ(Prefs().GetString(ABTestingDataStorage::CACHE_KEY), stored);
    EXPECT_TRUE(AnyLineHas("No AB test is authored: the stored assignments are kept"));
}

TEST_F(AbTests, WeightedDrawsSplitByWeight) {
    // The weights add up to 4, so A should get 1/4 of the draws and C 3/4, while B with weight 0
    // must never come up.
    WriteTests(R"([{"ABTestName": "Split", "groups": [{"groupName": "A", "probability": 1},
                                                       {"groupName": "B", "probability": 0},
                                                       {"groupName": "C", "probability": 3}]}])");
    Start(2024);
    auto* storage = Service<ABTestingDataStorage>();
    std::map<std::string, int> counts;
    constexpr int Draws = 100000;
    for (int i = 0; i < Draws; ++i) {
        // A stored group is kept, so the record has to go before Init will draw again.
        storage->DeleteAbTest("Split");
        ab->Init();
        ++counts[Group("Split")];
        // Each draw also produces an event. Delivering and clearing once per 1000 draws keeps the
        // queue and the recorder from growing through the whole loop.
        if (i % 1000 == 0) {
            ASSERT_TRUE(Deliver());
            Recorder()->ClearRecorded();
        }
    }
    EXPECT_EQ(counts["B"], 0);
    EXPECT_EQ(counts["A"] + counts["C"], Draws);
    // The tolerance of 0.02 is 2000 draws out of 100000. The standard deviation of the share is
    // about 0.0014, so the bound is wide for a correct split and still tells 0.25 from an even
    // 0.5.
    EXPECT_NEAR(counts["A"] / double(Draws), 0.25, 0.02);
    EXPECT_NEAR(counts["C"] / double(Draws), 0.75, 0.02);
}

TEST_F(AbTests, SetMyGroupMovesTheGroupOrDropsTheRecord) {
    Start();
    auto moved = ab->SetMyGroup("ChestSensi", "ChestBSensiB");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->groupName, "ChestBSensiB");
    EXPECT_EQ(Group("ChestSensi"), "ChestBSensiB");

    // An unknown group is not ignored: the call returns nothing and also deletes the existing
    // record, so the earlier ChestBSensiB is gone afterwards.
    EXPECT_FALSE(ab->SetMyGroup("ChestSensi", "NoSuchGroup"));
    EXPECT_EQ(Group("ChestSensi"), "<no record>");
    EXPECT_FALSE(ab->SetMyGroup("NoSuchTest", "A"));
}

TEST(AbTestingNames, GroupKeysAndFormatter) {
    struct Case {
        int position;
        const char* key;
    };
    // Positions 0 to 25 map to the letters A to Z, everything above gives "OTHER", and a negative
    // position is treated as 0.
    for (const Case& c :
         std::vector<Case>{{0, "A"}, {1, "B"}, {25, "Z"}, {26, "OTHER"}, {1000, "OTHER"}, {-3, "A"}}) {
        EXPECT_EQ(ABTestingConfig::GetGroupKey(c.position), c.key) << c.position;
    }
    // The first argument is the position, and the default name comes from its key: 2 gives "C".
    EXPECT_EQ(ABTestingConfig::Group(2, 5).groupName, "C");
    // The formatter drops hyphens, underscores and spaces but keeps upper and lower case, unlike
    // the event names checked above.
    EXPECT_EQ(ABTesting::Formatter("Daily-Race_2 Group A"), "DailyRace2GroupA");
}

}  // namespace
