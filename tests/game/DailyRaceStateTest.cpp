/*
 * Checks the state kept for one daily race: how a finish time becomes a percentage, how a
 * percentage becomes rewards and points, and how the day's progress is saved and loaded again. The
 * fixture joins a race, a fake shop and a local store in a temporary folder. Open() closes the
 * store and opens the same folder again, which plays the part of a restart. The race is handed a
 * raw pointer to the cache, so after Open() a race needs the new cache before its next Init.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/daily/DailyRace.h"
#include "game/ports/IShopItems.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/game/FakeShopItems.h"

namespace {

using Game::DailyRace;

// One race with thresholds 20/25/30/40 and three reward items over a local store in a temporary
// folder and a shop whose items the test owns or not.
class DailyRaceState : public ::testing::Test {
protected:
    // Types are registered and the engine loop is started before the store is opened. The fixed
    // random seed makes a test draw the same percentages on every run.
    void SetUp() override {
        auto& registry = Engine::TypeRegistry::Main();
        Zarvex::RegisterFoundationTypes(registry);
        Zarvex::RegisterPlayerDataStoreTypes(registry);
        Game::RegisterGameTypes(registry);
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        Open();
        shop.Install({"skin-a", "trail-b", "tag-c"});
        race.Id = "0";
        race.TownType = Game::TownType::Paris;
        race.ShopItems = {"skin-a", "trail-b", "tag-c"};
        race.SetDataCacheLocal(cache.get());
        Engine::Random::InitState(5);
    }
    // The cache goes before the store, since it was built on a raw pointer to it; the engine shuts
    // down once both are gone.
    void TearDown() override {
        shop.Uninstall();
        cache.reset();
        store.reset();
        Engine::EngineLoop::Shutdown();
    }
    // The old cache and store are released before the folder is opened again, so the new store
    // starts from what was saved there.
    void Open() {
        cache.reset();
        store.reset();
        auto opened = Engine::PreferenceStore::Open(folder.Path());
        ASSERT_TRUE(opened.Store) << opened.Message;
        store = std::move(opened.Store);
        cache = std::make_unique<Zarvex::DataCacheNS::DataCacheLocal>(store.get());
        cache->Init();
    }

    TempFolder folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<Zarvex::DataCacheNS::DataCacheLocal> cache;
    Tests::FakeShopItems shop;
    DailyRace race;
    TestSupport::LogTranscript log;
};

// The expected values lie on straight lines between the thresholds: 99 at 20 s, 90 at 25 s, 75 at
// 30 s, 50 at 40 s and 0 at 80 s. So 24.5 s gives 90 + 0.5 / 5 * 9 = 90.9, and 60 s, halfway from
// 40 to 80, gives 25.
TEST_F(DailyRaceState, TruePercentageByTime) {
    race.Reset();
    race.PlayerBestTime = 0.0f;  // no personal-best draw
    const struct {
        float time, pourcent;
    } cases[] = {{24.5f, 90.9f}, {25.0f, 90.0f}, {31.0f, 72.5f}, {30.0f, 75.0f},
                 {40.0f, 50.0f}, {60.0f, 25.0f}, {80.0f, 0.0f},  {100.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(race.GetTruePourcentWithTime(c.time), c.pourcent, 1e-4f) << c.time;
    // Under 20 s the percentage is drawn at random, so a range is checked over many draws.
    for (int i = 0; i < 50; ++i) {
        const float p = race.GetTruePourcentWithTime(18.0f);
        EXPECT_GE(p, 99.0f);
        EXPECT_LE(p, 99.72f);
    }
}

// GetPourcentWithTime changes the race: it counts a try and stores the last and best percentages.
// The same 100 s is lifted to 75 or more on the first try but shows its true 0 on the third.
TEST_F(DailyRaceState, ShownPercentageDependsOnTheTry) {
    struct Case {
        const char* what;
        std::vector<float> earlier;  // finishes before this one
        float time;
        float low, high;
    };
    const Case cases[] = {
        {"first, 24.5 s stays true", {}, 24.5f, 90.9f - 1e-4f, 90.9f + 1e-4f},
        {"first, slow is lifted", {}, 31.0f, 75.0f, 78.4f},
        {"first, 100 s is lifted", {}, 100.0f, 75.0f, 78.4f},
        {"first, fast is held under 99", {}, 19.0f, 96.0f, 98.8f},
        {"second, faster but slow", {35.0f}, 32.0f, 75.0f, 77.8f},
        {"second, fast", {35.0f}, 19.0f, 95.0f, 98.8f},
        {"third, 100 s is true", {35.0f, 36.0f}, 100.0f, 0.0f, 0.0f},
        // After a reset the best time is +inf: the first fast finish is a personal best at 99 % or more.
        {"third, fast", {35.0f, 36.0f}, 19.0f, 99.0f, 99.88f},
    };
    for (const auto& c : cases) {
        // Results may be random, so a case is drawn 20 times. Without the Reset the second draw
        // would already count as a later try.
        for (int draw = 0; draw < 20; ++draw) {
            race.Reset();
            for (float t : c.earlier) race.GetPourcentWithTime(t);
            const float p = race.GetPourcentWithTime(c.time);
            EXPECT_GE(p, c.low) << c.what;
            EXPECT_LE(p, c.high) << c.what;
            EXPECT_EQ(race.CurrentNbTry, static_cast<int>(c.earlier.size()) + 1);
            EXPECT_EQ(race.PlayerLastPourcent, p);
            EXPECT_GE(race.PlayerBestScore, p);
        }
    }
}

TEST_F(DailyRaceState, RewardsAndPoints) {
    const struct {
        float pourcent;
        int rewards, tier, points;
    } byPourcent[] = {{74.99f, 0, 0, 200},
                      {75.0f, 1, 1, 300},
                      {90.0f, 2, 2, 400},
                      {98.99f, 2, 2, 400},
                      {99.0f, 3, 3, 2000}};
    // The limits are inclusive: 75, 90 and 99 reach one, two and three rewards, while 74.99
    // reaches none.
    for (const auto& c : byPourcent) {
        EXPECT_EQ(DailyRace::GetNbRewardByPourcent(c.pourcent), c.rewards) << c.pourcent;
        EXPECT_EQ(DailyRace::TierOf(c.pourcent), c.tier) << c.pourcent;
        // GetPointByPourcent adds to PlayerPoint and returns the total, so the total is cleared to
        // see one finish's points alone.
        race.PlayerPoint = 0;
        EXPECT_EQ(race.GetPointByPourcent(c.pourcent), c.points) << c.pourcent;
    }
    const struct {
        int points, rewards;
    } byPoints[] = {{299, 0}, {300, 1}, {699, 1}, {700, 2}, {1999, 2}, {2000, 3}};
    for (const auto& c : byPoints) EXPECT_EQ(DailyRace::GetNbRewardByPoint(c.points), c.rewards) << c.points;
    // 99.5 % is worth 2,000 points, but 1,900 + 2,000 stops at the cap of 2,000.
    race.PlayerPoint = 1900;
    EXPECT_EQ(race.GetPointByPourcent(99.5f), 2000);
    EXPECT_EQ(race.PlayerPoint, 2000);
    // SetNbReward can raise NbSkinGet but does not lower it: 1 leaves the 2 in place, 3 replaces
    // it.
    race.NbSkinGet = 2;
    race.SetNbReward(1);
    EXPECT_EQ(race.NbSkinGet, 2);
    race.SetNbReward(3);
    EXPECT_EQ(race.NbSkinGet, 3);
}

TEST_F(DailyRaceState, SaveWritesTheFixedFormAndInitReadsItBack) {
    race.Init(7);
    EXPECT_EQ(race.DayIndex, 7);
    race.CurrentNbTry = 2;
    race.PlayerPoint = 700;
    race.PlayerBestScore = 98.765f;
    race.NbRewardGet = 2;
    race.NbSkinGet = 2;
    race.NbCoinsReward = 1;
    race.SetCanPlay(false);
    race.QuickSave();
    // The text is compared exactly, key order included, because saved days depend on this form.
    // The best score is stored in whole hundredths with the rest cut off: 98.765 becomes 9876 and
    // reads back as 98.76. The try flag has a key of its own.
    EXPECT_EQ(
        store->GetString("SaveDailyRaceArray0"),
        R"({"keys":["DayIndex","CurrentNbTry","PlayerPoint","PlayerBestScore","NbRewardGet","NbSkinGet","NbCoinsReward"],"values":[7,2,700,9876,2,2,1]})");
    EXPECT_FALSE(cache->GetBool("SaveDailyRaceCanPlay0", true));

    // This destroys the cache that race was given, so from here on only its plain fields are read;
    // the second race takes the new cache.
    Open();
    DailyRace again;
    again.ShopItems = race.ShopItems;
    again.SetDataCacheLocal(cache.get());
    again.Init(7);
    EXPECT_EQ(again.CurrentNbTry, 2);
    EXPECT_EQ(again.PlayerPoint, 700);
    EXPECT_FLOAT_EQ(again.PlayerBestScore, 98.76f);
    EXPECT_EQ(again.NbRewardGet, 2);
    EXPECT_FALSE(again.CanPlay);
    // The last percentage is not among the saved values, so a load leaves it at 0.
    EXPECT_EQ(again.PlayerLastPourcent, 0.0f);
    // Another day starts afresh, in memory only.
    again.Init(8);
    EXPECT_EQ(again.DayIndex, 8);
    EXPECT_EQ(again.CurrentNbTry, 0);
    EXPECT_TRUE(again.CanPlay);
    EXPECT_EQ(again.PlayerBestScore, 0.0f);
    // Init does not save: the store still holds day 7.
    EXPECT_NE(store->GetString("SaveDailyRaceArray0").find("[7,"), std::string::npos);
}

TEST_F(DailyRaceState, MigratedArrayAndMissingEntries) {
    // Values belong to keys by position: day 3, one try, 300 points, and 9250 for a best score of
    // 92.5.
    cache->SetString(
        "SaveDailyRaceArray0",
        R"({"keys":["DayIndex","CurrentNbTry","PlayerPoint","PlayerBestScore","NbRewardGet","NbSkinGet","NbCoinsReward"],"values":[3,1,300,9250,1,0,0]})");
    Open();
    race.SetDataCacheLocal(cache.get());
    race.Init(3);
    EXPECT_EQ(race.DayIndex, 3);
    EXPECT_EQ(race.CurrentNbTry, 1);
    EXPECT_EQ(race.PlayerPoint, 300);
    EXPECT_FLOAT_EQ(race.PlayerBestScore, 92.5f);
    EXPECT_EQ(race.NbRewardGet, 1);

    // A stored dictionary without some entries gives their fresh values.
    cache->SetString("SaveDailyRaceArray0", R"({"keys":["DayIndex","PlayerPoint"],"values":[3,450]})");
    Open();
    race.SetDataCacheLocal(cache.get());
    race.Init(3);
    EXPECT_EQ(race.PlayerPoint, 450);
    EXPECT_EQ(race.CurrentNbTry, 0);
    EXPECT_EQ(race.NbCoinsReward, 0);

    // Broken text: a fresh day, nothing crashes.
    cache->SetString("SaveDailyRaceArray0", "{not json");
    Open();
    race.SetDataCacheLocal(cache.get());
    race.Init(3);
    EXPECT_EQ(race.PlayerPoint, 0);
    EXPECT_EQ(race.DayIndex, 3);
}

TEST_F(DailyRaceState, OwnedItemsCountAtResetAndAsReachedAtInit) {
    shop.SetUnlocked("skin-a", true);
    // Nothing is stored yet, so the day starts fresh: owning item 0 raises the skin and coin
    // counts, but no reward counts as reached.
    race.Init(1);
    EXPECT_EQ(race.NbSkinGet, 1);
    EXPECT_EQ(race.NbCoinsReward, 1);
    EXPECT_EQ(race.NbRewardGet, 0);
    race.QuickSave();
    // Item 0 owned with no reward reached: the next load of the same day counts it reached; item 2
    // owned alone does not skip item 1.
    shop.SetUnlocked("tag-c", true);
    race.Init(1);
    EXPECT_EQ(race.NbRewardGet, 1);
    shop.SetUnlocked("trail-b", true);
    // With item 1 owned as well the row from slot 0 is unbroken, so one Init goes from the saved 0
    // to 3.
    race.Init(1);
    EXPECT_EQ(race.NbRewardGet, 3);
}

// Problem() describes the fault in words. Coins is not a city, so the first check fails on the
// town; Rio is one, which lets the second check reach the two reward items where three are needed.
TEST(DailyRaceProblems, InvalidRacesAreNamed) {
    DailyRace race;
    race.TownType = Game::TownType::Coins;
    EXPECT_NE(race.Problem().find("city"), std::string::npos);
    race.TownType = Game::TownType::Rio;
    race.ShopItems = {"a", "b"};
    EXPECT_NE(race.Problem().find("reward items"), std::string::npos);
}

}  // namespace
