/*
 * Exercises the store of A/B test assignments through full service runs on top of the player
 * preferences. Each test starts a run, changes records through the storage service, and compares
 * the returned records, the stored JSON and the log. Ending a run and starting another shows what
 * survives a restart, since the preferences carry over between runs.
 */
#include <gtest/gtest.h>

#include "playerdata/segmentation/ABTestingDataStorage.h"
#include "tests/playerdata/SegmentationFixture.h"

using Zarvex::Abtesting::ABTestingDataStorage;

namespace {

class AbStorage : public SegmentationFixture {
protected:
    // Values a test places in the preferences must be there before this call, because the storage
    // reads its list while starting.
    void Start() {
        StartRun({"Zarvex.DataCacheNS.DataCacheLocal", "Zarvex.Abtesting.ABTestingDataStorage"});
        ASSERT_TRUE(RunUntilStarted());
        storage = Service<ABTestingDataStorage>();
        ASSERT_NE(storage, nullptr);
    }
    // Returns the names in list order, so comparisons also check the order of the records.
    static std::vector<std::string> Names(const std::vector<ABTestingDataStorage::Record>& records) {
        std::vector<std::string> names;
        for (const auto& r : records) names.push_back(r->TestName());
        return names;
    }
    ABTestingDataStorage* storage = nullptr;
};

TEST_F(AbStorage, RecordsAreWrittenThroughAndReadBackInTheirStoredForm) {
    Start();
    ASSERT_TRUE(storage->AddNewAbTest("DailyRace", "", false));
    // The last two arguments are the finished flag and whether to create a missing record. Here
    // the record exists, so false is enough for the last one.
    auto updated = storage->UpdateAbTest("DailyRace", "WithPoint", false, false);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->ToString(),
              "For test 'DailyRace' the user has been assigned to group 'WithPoint', the test is running");
    EXPECT_EQ(storage->GetGroupFor("DailyRace"), "WithPoint");
    // The change is in the preferences right after the update, without waiting for the run to end.
    EXPECT_EQ(Prefs().GetString(ABTestingDataStorage::CACHE_KEY),
              R"({"value":[{"testName":"DailyRace","groupName":"WithPoint","isTestFinished":false}]})");
    ASSERT_TRUE(storage->AddNewAbTest("ChestSensi", "", false));
    EndRun();

    Start();
    EXPECT_EQ(Names(storage->GetAllAbTests()), (std::vector<std::string>{"DailyRace", "ChestSensi"}));
    EXPECT_EQ(storage->GetGroupFor("DailyRace"), "WithPoint");
    // An empty group and no record are different answers: a known test without a group gives "",
    // an unknown one gives nullopt.
    EXPECT_EQ(storage->GetGroupFor("ChestSensi"), "");
    EXPECT_EQ(storage->GetGroupFor("Unknown"), std::nullopt);
}

TEST_F(AbStorage, UpdatesDeletesAndCopies) {
    Start();
    ASSERT_TRUE(storage->AddNewAbTest("A", "x", false));
    // A second add changes nothing and says why.
    EXPECT_FALSE(storage->AddNewAbTest("A", "y", true));
    EXPECT_EQ(storage->GetGroupFor("A"), "x");
    EXPECT_EQ(CountLines(std::string("[ABTestingDataStorage] ") + ABTestingDataStorage::AlreadyExistsLine),
              1);

    // Changing a copy leaves the record alone.
    auto copy = storage->GetAbTestWithName("A");
    ASSERT_TRUE(copy);
    copy->groupName = "changed";
    EXPECT_EQ(storage->GetGroupFor("A"), "x");

    EXPECT_FALSE(storage->TrySetGroup("Missing", "g"));
    EXPECT_FALSE(storage->UpdateAbTest("Missing", "g", false, false));
    EXPECT_EQ(storage->GetAllAbTests().size(), 1u);
    // The same call with the last argument true creates the record, and it is finished from the
    // start.
    auto created = storage->UpdateAbTest("Missing", "g", true, true);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsTestFinished());

    storage->DeleteAbTest("Missing");
    // Deleting a name that has no record is harmless and leaves the others in place.
    storage->DeleteAbTest("NeverThere");
    EXPECT_EQ(Names(storage->GetAllAbTests()), std::vector<std::string>{"A"});
}

TEST_F(AbStorage, FinishedAndRunningListsFollowTheFinishedFlag) {
    Start();
    storage->AddNewAbTest("A", "x", false);
    storage->AddNewAbTest("B", "y", false);
    // This list is kept to compare at the end: the later finish of A must not remove it from a
    // list already handed out.
    auto liveBefore = storage->GetAllLiveAbTests();
    EXPECT_EQ(Names(liveBefore), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(storage->GetAllFinishedAbTests().empty());

    // A group change shows in a cached list at once; a finished flag rebuilds the lists.
    storage->TrySetGroup("B", "z");
    EXPECT_EQ(storage->GetAllLiveAbTests()[1]->GroupName(), "z");
    // The group stays "x", so only the finished flag moves A from the live list to the finished
    // one.
    storage->UpdateAbTest("A", "x", true, false);
    EXPECT_EQ(Names(storage->GetAllLiveAbTests()), std::vector<std::string>{"B"});
    EXPECT_EQ(Names(storage->GetAllFinishedAbTests()), std::vector<std::string>{"A"});
    EXPECT_EQ(Names(liveBefore), (std::vector<std::string>{"A", "B"}));
}

TEST_F(AbStorage, AnUnreadableStoredListIsKeptAsideAndStartsEmpty) {
    // The JSON is cut off in the middle of a record, so no part of the list can be parsed.
    const std::string broken = R"({"value":[{"testName":"A","groupName":)";
    Prefs().SetString(ABTestingDataStorage::CACHE_KEY, broken);
    Start();
    EXPECT_TRUE(storage->GetAllAbTests().empty());
    EXPECT_TRUE(AnyLineHas("The stored A/B test assignments cannot be read"));
    // Adding a record writes the normal key, so the broken text could be lost there. It is looked
    // for under the suffixed key after this write.
    storage->AddNewAbTest("B", "y", false);
    EXPECT_EQ(Prefs().GetString(std::string(ABTestingDataStorage::CACHE_KEY) +
                                ABTestingDataStorage::UNREADABLE_KEY_SUFFIX),
              broken);
}

}  // namespace
