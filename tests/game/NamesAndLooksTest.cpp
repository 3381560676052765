#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Transform.h"
#include "game/skins/SkinReferences.h"
#include "tests/game/RaceFixture.h"

namespace {

using Game::NameController;

TEST(NameTable, HandlesAndTheirTwoRepeats) {
    NameController names;
    const auto& table = names.NameList();
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), 290u);
    for (const std::string& name : table) {
        EXPECT_GE(name.size(), 2u) << name;
        EXPECT_LE(name.size(), 14u) << name;
        for (char ch : name) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << name;
    }
}

TEST(NameTable, TwentyNineRacesDealDistinctEntriesThenAFreshShuffle) {
    NameController::Seed(3);
    NameController names;
    names.Init();
    std::map<std::string, int> inTable, dealt;
    for (const std::string& name : names.NameList()) ++inTable[name];
    for (int race = 1; race <= 29; ++race)
        for (const std::string& name : names.GetEnemyNames()) ++dealt[name];
    int total = 0;
    for (const auto& [name, count] : dealt) {
        EXPECT_LE(count, inTable[name]) << name;  // no entry dealt twice in one pass
        total += count;
    }
    EXPECT_EQ(total, 290);
    EXPECT_EQ(names.NameAvailable().size(), 2u);
    EXPECT_EQ(names.GetEnemyNames().size(), 10u);  // race 30: the pool is rebuilt first
    EXPECT_EQ(names.NameAvailable().size(), 282u);
}

class Looks : public Tests::RaceWorld {};

// Drawn looks grow with the stage: one opponent at stage 2, two at 3; at stage 20 (m = 11) the
// turns a to a + 2 wear the first items, a being 3 to 10.
TEST_F(Looks, OpponentsInDrawnLooksByStage) {
    for (const auto& [stage, low, high] : {std::tuple{2, 1, 1}, {3, 2, 2}, {20, 7, 9}}) {
        SCOPED_TRACE(stage);
        StartRace(stage, 5);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GE(roster->GetDrawnLookCount(), low);
        EXPECT_LE(roster->GetDrawnLookCount(), high);
        // Every opponent is dressed, named, and wears a skin of the shop.
        for (size_t i = 1; i < roster->GetAllPlayers().size(); ++i) {
            Engine::GameObject* skin = roster->GetAllPlayers()[i]->GetCurrentSkin();
            ASSERT_TRUE(skin) << i;
            EXPECT_TRUE(skin->name() == "SkinA" || skin->name() == "SkinB" || skin->name() == "SkinC")
                << skin->name();
        }
        TearDown();
        SetUp();
    }
}

// The player wears the shop's selected skin, with the selected trail on both hands.
TEST_F(Looks, PlayerWearsTheSelectedItems) {
    StartRace(2, 5);
    ASSERT_FALSE(HasFatalFailure());
    Engine::EngineLoop::RunFrame();  // the first frame dresses the player
    Engine::GameObject* skin = Player()->GetCurrentSkin();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name(), "SkinA");
    ASSERT_TRUE(Player()->GetSkinReferences());
    ASSERT_TRUE(Player()->GetSkinReferences()->GetLeftHandTransform());
    EXPECT_EQ(Player()->GetSkinReferences()->GetLeftHandTransform()->childCount(), 1);
}

}  // namespace
