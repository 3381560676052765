#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "foundation/FoundationExecutorTypes.h"
#include "game/coins/CoinsController.h"
#include "meta/chestroom/ChestRoomState.h"
#include "meta/chestroom/ChestRoomWrapper.h"
#include "meta/chestroom/SubChestRoomController.h"
#include "meta/chestroom/SubChestRoomItem.h"
#include "meta/chestroom/SubChestRoomItemUI.h"
#include "meta/chestroom/SubChestRoomUI.h"
#include "meta/shop/ShopViewCanvasReferencer.h"
#include "meta/shop/SubShopController.h"
#include "tests/fakes/RecordingAnalyticsHub.h"
#include "tests/fakes/RecordingMenus.h"
#include "tests/game/FlowFixture.h"

using namespace Zarvex::ChestRoom;

namespace {

constexpr const char* Hub = Zarvex::Ports::IAnalyticsHub::ServiceTypeName;
constexpr const char* Ads = Game::Ports::IAdsService::ServiceTypeName;
constexpr const char* Keys = ChestRoomController::KeysKey;

// The game scene with its chest room, shop and wallet, over a store file in the test's folder
// that outlives a restart; the ads service pays every rewarded ad unless told otherwise.
class ChestRoom : public Tests::FlowWorld {
protected:
    void SetUp() override {
        FlowWorld::SetUp();
        Zarvex::RegisterFoundationExecutorTypes();
        Fakes::RecordingAnalyticsHub::Register(Engine::TypeRegistry::Main());
    }
    void Start(int stage = 4, const std::function<void(Engine::OrderedJson&)>& edit = {}) {
        StartRace(stage, 7, {"Zarvex.Executor.MainThreadExecutor", Hub, Ads}, edit);
        controller = SubChestRoomController::Instance();
        ASSERT_TRUE(controller);
        wrapper = Engine::FindObjectOfType<ChestRoomWrapper>();
        ASSERT_TRUE(wrapper);
        Engine::EngineLoop::RunFrames(2);  // every Start has run
    }
    void Restart(int stage = 4) {
        FlowWorld::TearDown();
        FlowWorld::SetUp();
        Zarvex::RegisterFoundationExecutorTypes();
        Start(stage);
    }
    Fakes::RecordingAnalyticsHub* Analytics() {
        return dynamic_cast<Fakes::RecordingAnalyticsHub*>(
            Zarvex::Ports::ServicePort::Get<Zarvex::Ports::IAnalyticsHub>(
                *Zarvex::Services::ServicesManager::Instance()));
    }
    SubChestRoomUI* Screen() { return dynamic_cast<SubChestRoomUI*>(controller->chestRoomUI.Get()); }
    std::vector<SubChestRoomItemUI*> Chests() {
        std::vector<SubChestRoomItemUI*> views;
        for (auto& chest : Screen()->chests) views.push_back(dynamic_cast<SubChestRoomItemUI*>(chest.Get()));
        return views;
    }
    SubChestRoomItemUI* ChestHolding(const std::function<bool(const ChestRoomItem&)>& match) {
        for (auto* chest : Chests())
            if (chest && chest->item && match(*chest->item)) return chest;
        return nullptr;
    }
    SubChestRoomItemUI* BestChest() {
        return ChestHolding([](const ChestRoomItem& item) { return item.isBestReward; });
    }
    SubChestRoomItemUI* ClosedOtherChest() {
        return ChestHolding(
            [](const ChestRoomItem& item) { return !item.isBestReward && !item.hasBeenDiscovered; });
    }
    // A player's tap on the chest's button.
    static void Tap(SubChestRoomItemUI* chest) {
        ASSERT_TRUE(chest);
        chest->gameObject()->GetComponent<Engine::Button>()->Press();
    }
    void RunSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f) + 2; ++frame)
            Engine::EngineLoop::RunFrame();
    }
    // The coin amounts of the visit, in content order, after its items' ids.
    static std::vector<std::string> Describe(const ChestRoomController::Items& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(item->IsCoins() ? item->id + ":" + std::to_string(item->numberOfUnits) : item->id);
        return out;
    }
    std::vector<bool> KeyIcons() {
        std::vector<bool> on;
        auto* holder = Screen()->KeysHolder.Get();
        for (int i = 0; i < holder->childCount(); ++i)
            on.push_back(holder->GetChild(i)->gameObject()->GetComponent<Engine::Toggle>()->isOn());
        return on;
    }
    std::string Buttons() {
        std::string shown;
        for (const char* name :
             {"ChestRoomRewardedButton", "ChestRoomNoThanksButton", "ChestRoomCloseButton"})
            if (Active(name)) shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }
    std::shared_ptr<SubChestRoomItem> ShopContent(const char* id) {
        return std::make_shared<SubChestRoomItem>(
            Zarvex::Shop::SubShopController::Instance()->GetSubShopItem(id),
            Zarvex::Shop::ShopItemStatus::Unlocked);
    }
    int Records(const std::string& name) {
        int n = 0;
        for (const auto& event : Analytics()->sent) n += event.name == name ? 1 : 0;
        return n;
    }
    const Fakes::RecordingAnalyticsHub::ParamDict& LastRecord(const std::string& name) {
        static const Fakes::RecordingAnalyticsHub::ParamDict none;
        for (auto it = Analytics()->sent.rbegin(); it != Analytics()->sent.rend(); ++it)
            if (it->name == name) return it->all;
        return none;
    }

    SubChestRoomController* controller = nullptr;
    ChestRoomWrapper* wrapper = nullptr;
};

// The whole road of a visit through the real game flow: keys won in classic races, the visit
// offered by the end panel and bought with them, the best reward steered by the authored
// weights [0, 100], a rewarded refill, the rewards in the shop and the wallet, the close back
// to the menu, and what a restart keeps.
TEST_F(ChestRoom, ThreeWinsOpenAVisitWhoseRewardsLastAcrossARestart) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* coins = Game::CoinsController::Instance();
    ASSERT_TRUE(coins);
    const auto coinsBefore = coins->GetCurrentCoins();
    for (int race = 0; race < 3; ++race) {
        EXPECT_FALSE(Active("OpenChestRoomButton")) << race;
        if (race > 0) game->ReturnToMenu(false);
        QuickRace(1);
    }
    EXPECT_EQ(store->GetInt(Keys, -1), 3);
    ASSERT_TRUE(Active("OpenChestRoomButton"));
    EXPECT_FALSE(Active("ChestRoomScreen"));

    Fakes::RecordingMenus menus;
    Platform::ScriptedInput::PressButton("OpenChestRoomButton");
    RunSeconds(1.0f);
    ASSERT_TRUE(Active("ChestRoomScreen"));
    EXPECT_EQ(menus.opened, std::vector<std::string>{"ChestRoom"});
    EXPECT_FALSE(Active("EndGamePanel"));
    EXPECT_EQ(store->GetInt(Keys, -1), 0);
    EXPECT_EQ(store->GetInt(ChestRoomWrapper::NB_OPENED_KEY, -1), 1);
    ASSERT_TRUE(controller->currentState);
    const auto& contents = controller->currentState->currentItems;
    ASSERT_EQ(contents.size(), 9u);
    // The first visit's configuration offers the locked default-town skin, with an accessory.
    std::vector<std::string> items;
    std::vector<int> amounts;
    for (const auto& item : contents) {
        if (item->IsCoins()) amounts.push_back(item->numberOfUnits);
        if (item->linkedShopItem) items.push_back(item->linkedShopItem->categoryName + ":" + item->id);
        if (item->isBestReward) {
            EXPECT_EQ(item->id, "skin_b");
        }
    }
    ASSERT_EQ(items.size(), 2u);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items.front(), "Skins:skin_b");
    EXPECT_NE(items.back().rfind("Skins", 0), 0u) << items.back();
    std::sort(amounts.rbegin(), amounts.rend());
    EXPECT_EQ(amounts, (std::vector<int>{50, 25, 25, 15, 15, 10, 10}));
    EXPECT_EQ(Chests().size(), 9u);
    EXPECT_EQ(Screen()->bestRewardUI->item, BestChest()->item);
    // The shop draws the skin into its chest and into the best-reward display.
    auto* skin = Zarvex::Shop::SubShopController::Instance()->GetSubShopItem("skin_b");
    const auto drawn = skin->renderers.find(Zarvex::Shop::ShopItemStatus::Unlocked);
    ASSERT_NE(drawn, skin->renderers.end());
    EXPECT_EQ(drawn->second->DisplayCount(), 2);

    // The first key set cannot find the best reward: each tap on its chest reveals something else.
    int won = 0;
    for (int tap = 0; tap < 3; ++tap) {
        SubChestRoomItemUI* chest = BestChest();
        Tap(chest);
        ASSERT_TRUE(chest->item);
        EXPECT_TRUE(chest->item->hasBeenDiscovered) << tap;
        EXPECT_FALSE(chest->item->isBestReward) << tap;
        if (chest->item->IsCoins()) won += chest->item->numberOfUnits;
    }
    EXPECT_FALSE(Screen()->bestRewardDiscovered);
    EXPECT_EQ(Buttons(), "ChestRoomRewardedButton ChestRoomNoThanksButton");
    EXPECT_EQ(TextOf("ChestRoomRewardedButton", "Text"), "x3");

    // After a refill the second set (weight 100) finds it by its third key, wherever one taps.
    Platform::ScriptedInput::PressButton("ChestRoomRewardedButton");
    RunSeconds(0.1f);
    EXPECT_EQ(AdsService()->Count("rewarded ChestRoomMoreKeys"), 1);
    EXPECT_EQ(KeyIcons(), (std::vector<bool>{true, true, true}));
    int taps = 0;
    while (!Screen()->bestRewardDiscovered && taps < 3) {
        SubChestRoomItemUI* chest = ClosedOtherChest();
        Tap(chest);
        ++taps;
        if (chest->item->IsCoins()) won += chest->item->numberOfUnits;
    }
    EXPECT_TRUE(Screen()->bestRewardDiscovered);
    EXPECT_TRUE(Zarvex::Shop::SubShopController::Instance()->GetSubShopItem("skin_b")->IsUnlocked());
    EXPECT_EQ(coins->GetCurrentCoins(), coinsBefore + won);
    EXPECT_EQ(TextOf("MoneyDisplay", "Text"), std::to_string(coins->GetCurrentCoins()));
    EXPECT_EQ(Records("chest opened"), 3 + taps);

    while (controller->currentState->remainingKeys > 0) Tap(ClosedOtherChest());
    Platform::ScriptedInput::PressButton("ChestRoomNoThanksButton");
    RunSeconds(1.0f);
    EXPECT_FALSE(Active("ChestRoomScreen"));
    EXPECT_EQ(Screen()->ChestsHolder->childCount(), 0);
    EXPECT_EQ(drawn->second->DisplayCount(), 0);
    EXPECT_TRUE(Active("MenuPanel"));
    EXPECT_EQ(Records("chest room close"), 1);
    EXPECT_EQ(std::any_cast<bool>(LastRecord("chest room close").at("best item unlocked")), true);
    // The shop opens on the won skin's category, with the skin selected.
    auto* shop = Zarvex::Shop::SubShopController::Instance();
    ASSERT_TRUE(shop->shopViewCanvas);
    EXPECT_TRUE(shop->shopViewCanvas->gameObject()->activeInHierarchy());
    ASSERT_TRUE(shop->GetActiveCategory());
    EXPECT_EQ(shop->GetActiveCategory()->name, "Skins");
    EXPECT_EQ(shop->ShopController::GetSelectedItem(std::string_view("Skins"))->id, "skin_b");
    const auto coinsAfter = coins->GetCurrentCoins();

    Restart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Game::CoinsController::Instance()->GetCurrentCoins(), coinsAfter);
    auto* restarted = Zarvex::Shop::SubShopController::Instance();
    EXPECT_TRUE(restarted->GetSubShopItem("skin_b")->IsUnlocked());
    EXPECT_EQ(restarted->ShopController::GetSelectedItem(std::string_view("Skins"))->id, "skin_b");
    EXPECT_EQ(store->GetInt(ChestRoomWrapper::NB_OPENED_KEY, -1), 1);
    EXPECT_FALSE(Active("ChestRoomScreen"));
}

// The contents of a visit: the best items first, each in place of the largest amount left,
// then the coins from the largest down, named after their index in ascending order.
TEST_F(ChestRoom, VisitContentsFromBestItemsAndAmounts) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::int32_t> game{250, 50, 50, 25, 25, 15, 15, 10, 10};
    const std::vector<std::int32_t> points{250, 40, 40, 20, 20, 15, 15, 10, 10};
    const struct {
        const char* what;
        std::vector<const char*> best;
        std::vector<std::int32_t> amounts;
        std::vector<std::string> expected;
    } cases[] = {
        {"no best item",
         {},
         game,
         {"money_8:250", "money_7:50", "money_6:50", "money_5:25", "money_4:25", "money_3:15", "money_2:15",
          "money_1:10", "money_0:10"}},
        {"one best item",
         {"skin_b"},
         game,
         {"skin_b", "money_7:50", "money_6:50", "money_5:25", "money_4:25", "money_3:15", "money_2:15",
          "money_1:10", "money_0:10"}},
        {"two best items",
         {"skin_b", "tag_star"},
         game,
         {"skin_b", "tag_star", "money_6:50", "money_5:25", "money_4:25", "money_3:15", "money_2:15",
          "money_1:10", "money_0:10"}},
        {"points variant",
         {"skin_b", "tag_star"},
         points,
         {"skin_b", "tag_star", "money_6:40", "money_5:20", "money_4:20", "money_3:15", "money_2:15",
          "money_1:10", "money_0:10"}},
        {"more items than amounts",
         {"skin_b", "tag_star", "trail_embers"},
         {10, 20},
         {"skin_b", "tag_star", "trail_embers"}},
        {"unsorted amounts", {}, {5, 30, 10}, {"money_2:30", "money_1:10", "money_0:5"}},
    };
    for (const auto& c : cases) {
        ChestRoomController::Items best;
        for (const char* id : c.best) best.push_back(ShopContent(id));
        EXPECT_EQ(Describe(controller->SubGenerateItemsList(best, c.amounts)), c.expected) << c.what;
    }
    // The package's list takes one best item; without amounts the controller's own are used.
    controller->coinAmounts = {100, 1, 2};
    EXPECT_EQ(Describe(controller->GenerateItemsList(ShopContent("skin_b"), {})),
              (std::vector<std::string>{"skin_b", "money_1:2", "money_0:1"}));
    // The other Show forms end in the game's Show, which appends coin chests from the defaults.
    controller->Show(ShopContent("skin_b").get()->linkedShopItem, std::vector<std::int32_t>{7});
    auto shown = Describe(controller->currentState->currentItems);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"money_0:1", "money_1:2", "skin_b"}));
}

// Keys and buttons over one visit of coins only: the largest amount is the best reward; the
// key icons light from the end of the row; when the keys run out the rewarded refill is offered
// only where the controller allows it; opening the last chest leaves only Close.
TEST_F(ChestRoom, KeysIconsAndButtonsOverAVisit) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    int allKeysUsed = 0, allChestsUnlocked = 0;
    controller->OnChestRoomAllKeysUsed.AddListener([&] { ++allKeysUsed; });
    controller->OnChestRoomAllChestsUnlocked.AddListener([&] { ++allChestsUnlocked; });
    const struct {
        bool canHaveMoreChances;
        const char* buttons;
    } cases[] = {{true, "ChestRoomRewardedButton ChestRoomNoThanksButton"}, {false, "ChestRoomCloseButton"}};
    for (const auto& c : cases) {
        allKeysUsed = allChestsUnlocked = 0;
        controller->weightsByKeySet.reset();
        controller->canHaveMoreChancesWithRewarded = c.canHaveMoreChances;
        controller->Show(ChestRoomController::Items{});
        ASSERT_TRUE(controller->currentState);
        ASSERT_TRUE(BestChest());
        EXPECT_EQ(BestChest()->item->numberOfUnits, 250);
        EXPECT_EQ(Chests().size(), 9u);
        EXPECT_EQ(KeyIcons(), (std::vector<bool>{true, true, true}));
        Tap(ClosedOtherChest());
        Tap(ClosedOtherChest());
        EXPECT_EQ(KeyIcons(), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(allKeysUsed, 0);
        Tap(ClosedOtherChest());
        EXPECT_EQ(allKeysUsed, 1);
        EXPECT_EQ(allChestsUnlocked, 0);
        EXPECT_EQ(Buttons(), c.buttons) << c.canHaveMoreChances;
        // Without keys a tap is ignored.
        SubChestRoomItemUI* closed = ClosedOtherChest();
        Tap(closed);
        EXPECT_FALSE(closed->item->hasBeenDiscovered);
        Screen()->DeactivateSceneObject();
    }

    // A visit of one chest: opening it with keys left ends the chests, then the keys.
    controller->coinAmounts = {10};
    controller->canHaveMoreChancesWithRewarded = true;
    allKeysUsed = allChestsUnlocked = 0;
    std::vector<std::string> order;
    controller->OnChestRoomAllChestsUnlocked.AddListener([&] { order.push_back("chests"); });
    controller->OnChestRoomAllKeysUsed.AddListener([&] { order.push_back("keys"); });
    controller->Show(ChestRoomController::Items{});
    ASSERT_EQ(Chests().size(), 1u);
    Tap(Chests().front());
    EXPECT_EQ(order, (std::vector<std::string>{"chests", "keys"}));
    EXPECT_EQ(Buttons(), "ChestRoomCloseButton");
    EXPECT_TRUE(Screen()->bestRewardDiscovered);
}

// The refill: keys and icons back, the close button hidden; a skipped ad changes nothing.
TEST_F(ChestRoom, RewardedRefillOnlyWhenTheAdPays) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    int watched = 0;
    controller->OnChestRoomRewardedWatched.AddListener([&] { ++watched; });
    controller->Show(ChestRoomController::Items{});
    for (int i = 0; i < 3; ++i) Tap(ClosedOtherChest());
    AdsService()->rewardEarned = false;
    Screen()->WatchRewarded();
    EXPECT_EQ(controller->currentState->remainingKeys, 0);
    EXPECT_EQ(watched, 0);
    AdsService()->rewardEarned = true;
    Screen()->WatchRewarded();
    EXPECT_EQ(controller->currentState->remainingKeys, 3);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(KeyIcons(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(Active("ChestRoomCloseButton"));
    EXPECT_EQ(AdsService()->Count("rewarded ChestRoomMoreKeys"), 2);
}

// Nothing to show starts no visit and says why; a tap with no visit open is ignored.
TEST_F(ChestRoom, NoContentsNoAmountsAndNoVisit) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    SubChestRoomItemUI* best = Screen()->bestRewardUI.Get()
                                   ? dynamic_cast<SubChestRoomItemUI*>(Screen()->bestRewardUI.Get())
                                   : nullptr;
    ASSERT_TRUE(best);
    best->item = std::make_shared<SubChestRoomItem>("loose", std::optional<Engine::Sprite>{}, true);
    best->OnClick();
    EXPECT_FALSE(best->item->hasBeenDiscovered);

    controller->coinAmounts.clear();
    controller->ChestRoomController::Show(ChestRoomController::Items{});
    controller->ChestRoomController::Show(ChestRoomController::ItemPtr{}, std::vector<std::int32_t>{});
    EXPECT_FALSE(controller->currentState);
    EXPECT_FALSE(Active("ChestRoomScreen"));
    EXPECT_EQ(log.CountLines(
                  "Items List and coinAmounts are both null or empty. Please set default coin amounts in "
                  "ChestRoomController or pass a List<ChestRoomItem> as parameter."),
              1);
    EXPECT_EQ(log.CountLines(
                  "No coin amounts found. Please set default coin amounts in ChestRoomController or pass a "
                  "List<int> as parameter."),
              1);
}

// The collected keys: a key counted before the controller's start adds to the stored count
// instead of overwriting it; Removekey stops at 0; the end panel's unlock stays set past the
// keys needed.
TEST_F(ChestRoom, CollectedKeysAddToTheStoredCount) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    store->SetInt(Keys, 5);
    auto* early = Engine::GameObject::Create("EarlyChestRoom")->AddComponent<SubChestRoomController>();
    early->AddKey();
    EXPECT_EQ(store->GetInt(Keys, -1), 6);
    EXPECT_EQ(early->GetNbKeys(), 6);
    early->ResetAllKeys();
    early->Removekey();
    EXPECT_EQ(store->GetInt(Keys, -1), 0);
    Engine::Object::DestroyImmediate(early->gameObject());

    Restart();
    ASSERT_FALSE(HasFatalFailure());
    store->SetInt(Keys, 1);
    Restart();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        int keys;
        bool unlocked;
    } steps[] = {{2, false}, {3, true}, {4, true}};
    for (const auto& step : steps) {
        wrapper->WinKey();
        EXPECT_EQ(wrapper->KeysCount(), step.keys);
        EXPECT_EQ(wrapper->ChestRoomUnlocked(), step.unlocked) << step.keys;
        EXPECT_EQ(store->GetInt(Keys, -1), step.keys);
    }
}

// Each visit takes its authored configuration, the last repeating; an owned best item gives way
// to the random pools, empty pools to coins only; a rewarded visit also spends the keys.
TEST_F(ChestRoom, VisitConfigurationsAndPools) {
    const struct {
        int visitsBefore;
        std::vector<std::int32_t> weights;
    } cases[] = {{0, {0, 100}}, {1, {34, 50}}, {2, {20, 34, 50}}, {3, {20, 34, 50}}, {8, {20, 34, 50}}};
    for (const auto& c : cases) {
        Restart();
        ASSERT_FALSE(HasFatalFailure());
        store->SetInt(ChestRoomWrapper::NB_OPENED_KEY, c.visitsBefore);
        wrapper->Start();
        wrapper->OpenChestRoom();
        ASSERT_TRUE(controller->weightsByKeySet);
        EXPECT_EQ(*controller->weightsByKeySet, c.weights) << c.visitsBefore;
        EXPECT_TRUE(controller->WeightMode);
        EXPECT_EQ(store->GetInt(ChestRoomWrapper::NB_OPENED_KEY, -1), c.visitsBefore + 1);
        Screen()->DeactivateSceneObject();
    }

    // skin_b owned: the other locked default skin (skin_a is the owned default) is gone too, so
    // a trail comes first; with every default item owned, coins only.
    auto* shop = Zarvex::Shop::SubShopController::Instance();
    shop->UnlockItem("skin_b", false);
    store->SetInt(ChestRoomWrapper::NB_OPENED_KEY, 0);
    wrapper->Start();
    wrapper->OpenChestRoom();
    ASSERT_TRUE(BestChest());
    EXPECT_NE(BestChest()->item->id, "skin_b");
    EXPECT_TRUE(BestChest()->item->linkedShopItem);
    Screen()->DeactivateSceneObject();
    for (auto* item : shop->GetAllSubShopItem())
        if (item->TownType == Game::TownType::Default) shop->UnlockItem(item, false);
    store->SetInt(Keys, 2);
    AdsService()->rewardEarned = true;
    wrapper->OpenWithRewarded();
    EXPECT_EQ(AdsService()->Count("rewarded EndgameOpenChestRoom"), 1);
    EXPECT_EQ(store->GetInt(Keys, -1), 0);
    ASSERT_TRUE(BestChest());
    EXPECT_TRUE(BestChest()->item->IsCoins());
    EXPECT_EQ(BestChest()->item->numberOfUnits, 250);
}

// Weights [100]: the first key set finds the best reward by its third key wherever one taps;
// past the array's end a refilled set weighs 100 / 1 = 100 again.
TEST_F(ChestRoom, AFullWeightFindsTheBestRewardByTheThirdKey) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    for (int visit = 0; visit < 10; ++visit) {
        controller->weightsByKeySet = std::vector<std::int32_t>{100};
        controller->Show(ChestRoomController::Items{ShopContent("skin_b")});
        EXPECT_TRUE(controller->KeySetHasBestReward);
        for (int tap = 0; tap < 3 && !Screen()->bestRewardDiscovered; ++tap) Tap(ClosedOtherChest());
        EXPECT_TRUE(Screen()->bestRewardDiscovered) << visit;
        controller->WatchRewardedForKeys();
        EXPECT_EQ(controller->KeySet(), 1);
        EXPECT_EQ(controller->GetCurrentKeySetWeight(), 100);
        Screen()->DeactivateSceneObject();
    }
}

}  // namespace
