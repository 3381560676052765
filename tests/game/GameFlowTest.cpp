#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/ui/Input.h"
#include "game/coins/CoinsController.h"
#include "game/daily/DailyRace.h"
#include "game/daily/DailyRaceController.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/ports/IChestRoomCoins.h"
#include "game/ports/IShopItems.h"
#include "game/ui/UiController.h"
#include "meta/chestroom/SubChestRoomController.h"
#include "meta/popups/SubPopupDailyRace.h"
#include "meta/popups/SubPopupFreeSkin.h"
#include "meta/shop/SubShopController.h"
#include "tests/game/FlowFixture.h"

namespace {

// A shop with one locked item handed out for a rewarded ad, as the free-skin popup offers.
class RewardedShop : public Game::Ports::IShopItems {
public:
    std::vector<Item> Items() override {
        Item item;
        item.id = "free";
        item.categoryName = "Skins";
        item.townType = Game::TownType::Rewarded;
        return {item};
    }
    std::optional<Item> GetSelectedItem(std::string_view) override { return std::nullopt; }
};

// The rate-us prompt as a recorder of what the flow asks.
class RecordingPrompt : public Game::Ports::IRatingPrompt {
public:
    std::vector<std::string> asked;
    void ShowRatePopUp(const std::string& location, const std::string& title,
                       const std::string& message) override {
        asked.push_back(location + " | " + title + " | " + message);
    }
};

class GameFlow : public Tests::FlowWorld {
protected:
    void TearDown() override {
        FlowWorld::TearDown();
        Game::Ports::IShopItems::SetProvider(
            []() -> Game::Ports::IShopItems* { return Zarvex::Shop::SubShopController::Instance(); });
    }
    Game::EnemyBehaviour* Opponent() const {
        return dynamic_cast<Game::EnemyBehaviour*>(roster->GetAllPlayers().at(1).Get());
    }
    bool PopupShown(const char* name) {
        auto* popup = Object(name);
        return popup && popup->activeSelf();
    }
};

// With d = stage - chest-room visits: every 5th d the daily-race popup (when the day can be
// raced and pays no coins yet), every 3rd d the free-skin popup (when a rewarded ad is ready and
// an unowned rewarded item exists); d = 15 offers the daily race first. A popup takes the
// interstitial's place; its close brings the menu.
TEST_F(GameFlow, EndOfRacePopupCadence) {
    const struct {
        int stage;
        bool canRace;
        int coinsReward;
        bool rewardedReady;
        const char* expected;  // the popup shown, or "menu"
    } cases[] = {
        {5, true, 0, true, "SubPopupDailyRace"},
        {5, false, 0, true, "menu"},
        {5, true, 1, true, "menu"},
        {9, true, 0, true, "SubPopupFreeSkin"},
        {9, true, 0, false, "menu"},
        {15, true, 0, true, "SubPopupDailyRace"},
        {15, true, 1, true, "SubPopupFreeSkin"},
        {15, false, 0, false, "menu"},
        {7, true, 0, true, "menu"},
    };
    RewardedShop shop;
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " expects " + c.expected);
        Restart(c.stage, 3, {Ads}, WithPopupsAndDaily);
        ASSERT_FALSE(HasFatalFailure());
        Game::Ports::IShopItems::SetProvider([&shop]() -> Game::Ports::IShopItems* { return &shop; });
        auto* daily = Game::DailyRaceController::Instance();
        ASSERT_TRUE(daily);
        daily->SetCanRace(c.canRace);
        daily->GetCurrentDailyRace()->NbCoinsReward = c.coinsReward;
        auto* ads = AdsService();
        ASSERT_TRUE(ads);
        ads->rewardedReady = c.rewardedReady;

        QuickRace(2);
        game->ReturnToMenu(false);
        Engine::EngineLoop::RunFrame();
        const std::string expected = c.expected;
        EXPECT_EQ(PopupShown("SubPopupDailyRace"), expected == "SubPopupDailyRace");
        EXPECT_EQ(PopupShown("SubPopupFreeSkin"), expected == "SubPopupFreeSkin");
        EXPECT_EQ(Active("MenuPanel"), expected == "menu");
        EXPECT_FALSE(Active("EndGamePanel"));
        EXPECT_EQ(ads->Count("interstitial endgame"), expected == "menu" ? 1 : 0);
        if (expected == "menu") continue;

        // The popup's close returns to the menu, now through the interstitial.
        if (expected == "SubPopupDailyRace")
            Object("SubPopupDailyRace")->GetComponent<Zarvex::Popups::SubPopupDailyRace>()->Hide(false);
        else
            Object("SubPopupFreeSkin")->GetComponent<Zarvex::Popups::SubPopupFreeSkin>()->Hide();
        Engine::EngineLoop::RunFrame();
        EXPECT_FALSE(PopupShown(c.expected));
        EXPECT_TRUE(Active("MenuPanel"));
        EXPECT_EQ(ads->Count("interstitial endgame"), 1);
    }
}

// The interstitial from stage 2 on unless a rewarded ad was watched; the banner from stage 2 (at
// set-up, or at the win that reaches it) once the clock is ready; the level reached reported for
// a win that reaches stage index 2 or more, as the stage number shown next.
TEST_F(GameFlow, InterstitialBannerAndLevelReachedCadence) {
    const struct {
        int stage;
        int place;
        bool watchedRewarded;
        int interstitials;
        int banners;
        std::vector<int> levels;
    } cases[] = {
        {0, 1, false, 0, 0, {}}, {1, 2, false, 0, 0, {}},  {1, 1, false, 1, 1, {3}}, {2, 2, false, 1, 1, {}},
        {2, 1, true, 0, 1, {4}}, {3, 1, false, 1, 1, {5}}, {6, 3, true, 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " place " + std::to_string(c.place));
        Restart(c.stage, 5, {Ads, Conversions});
        ASSERT_FALSE(HasFatalFailure());
        auto* ads = AdsService();
        auto* conversions = ConversionsService();
        ASSERT_TRUE(ads && conversions);
        Engine::EngineLoop::RunFrames(2);
        QuickRace(c.place);
        if (c.watchedRewarded) game->SetWatchedRewarded(true);
        game->ReturnToMenu(false);
        Engine::EngineLoop::RunFrames(2);
        EXPECT_TRUE(Active("MenuPanel"));
        EXPECT_EQ(ads->Count("interstitial endgame"), c.interstitials);
        EXPECT_EQ(ads->Count("banner "), c.banners);
        EXPECT_EQ(conversions->levels, c.levels);
        EXPECT_EQ(game->GetCurrentStage(), c.place == 1 ? c.stage + 1 : c.stage);
    }
}

// The banner waits for the trusted clock as well as for the services.
TEST_F(GameFlow, BannerWaitsForTheTrustedClock) {
    Game::Clock::isInit = false;
    StartRace(2, 5, {Ads});
    ASSERT_FALSE(HasFatalFailure());
    auto* ads = AdsService();
    ASSERT_TRUE(ads);
    Engine::EngineLoop::RunFrames(30);
    EXPECT_EQ(ads->Count("banner "), 0);
    Game::Clock::isInit = true;
    Engine::EngineLoop::RunFrames(2);
    EXPECT_EQ(ads->Count("banner "), 1);
}

// The daily retry's rewarded ad gives the try back and takes the next interstitial's place.
TEST_F(GameFlow, RewardedDailyRetrySkipsTheNextInterstitial) {
    StartRace(4, 5, {Ads}, WithPopupsAndDaily);
    ASSERT_FALSE(HasFatalFailure());
    auto* ads = AdsService();
    auto* daily = Game::DailyRaceController::Instance();
    ASSERT_TRUE(ads && daily);
    daily->SetCanRace(false);
    QuickRace(2);
    game->RewardedDailyChance();
    EXPECT_EQ(ads->Count("rewarded DailyRetry"), 1);
    EXPECT_TRUE(daily->CanRace());
    EXPECT_TRUE(daily->GetCurrentDailyRace()->CanPlay);
    // The reward closes the end panel, whose animation ends in the return.
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return Active("MenuPanel"); }, 120));
    EXPECT_EQ(ads->Count("interstitial endgame"), 0);
}

// Without an ads service (a build without the ads subsystem), the return goes straight to the menu.
TEST_F(GameFlow, NoAdsServiceGoesStraightToTheMenu) {
    StartRace(5, 5);
    ASSERT_FALSE(HasFatalFailure());
    QuickRace(1);
    game->ReturnToMenu(false);
    EXPECT_TRUE(Active("MenuPanel"));
    EXPECT_FALSE(game->IsReturningToMenu());
    EXPECT_EQ(TextOf("MenuPanel", "StageLabel"), "7/100");
}

// The rate-us prompt is asked whenever the menu is reached on a stage index divisible by 4.
TEST_F(GameFlow, RatingPromptEveryFourthStage) {
    const struct {
        int stage;
        bool asked;
    } cases[] = {{0, true}, {1, false}, {3, false}, {4, true}, {6, false}, {8, true}};
    RecordingPrompt prompt;
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        Restart(c.stage, 5, {});
        ASSERT_FALSE(HasFatalFailure());
        // Stages 0 and 5 would offer the daily-race popup in the menu's place.
        Game::DailyRaceController::Instance()->SetCanRace(false);
        Game::Ports::IRatingPrompt::SetProvider(
            [&prompt]() -> Game::Ports::IRatingPrompt* { return &prompt; });
        prompt.asked.clear();
        QuickRace(2);
        game->ReturnToMenu(false);
        ASSERT_EQ(prompt.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompt.asked[0], std::string("FourthGame | ") + Game::GameController::RatingTitle +
                                           " | " + Game::GameController::RatingMessage);
        }
    }
}

// A loss nerfs the opponents of the next race only (from stage index 6 on the opponents are not
// nerfed by themselves).
TEST_F(GameFlow, ALossNerfsOnlyTheNextRace) {
    StartRace(7, 5);
    ASSERT_FALSE(HasFatalFailure());
    game->Play();
    EXPECT_FALSE(Opponent()->IsNerfed());
    game->EndGame(3);
    EXPECT_TRUE(game->IsLost());
    EXPECT_EQ(store->GetInt(Game::GameController::SaveCurrentStageKey, -1), 7);
    game->ReturnToMenu(false);
    game->Play();
    EXPECT_TRUE(Opponent()->IsNerfed());
    EXPECT_FALSE(game->IsLost());
    game->EndGame(1);
    game->ReturnToMenu(false);
    game->Play();
    EXPECT_FALSE(Opponent()->IsNerfed());
}

// The back key does nothing during a race and quits in the menu.
TEST_F(GameFlow, BackKeyQuitsInTheMenuOnly) {
    StartRace(0, 5);
    ASSERT_FALSE(HasFatalFailure());
    game->Play();
    Engine::Input::QueueKeyDown(Engine::KeyCode::Escape);
    Engine::EngineLoop::RunFrame();
    Engine::Input::QueueKeyUp(Engine::KeyCode::Escape);
    Engine::EngineLoop::RunFrame();
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    EXPECT_TRUE(game->IsInGame());
    game->EndGame(2);
    game->ReturnToMenu(false);
    Engine::Input::QueueKeyDown(Engine::KeyCode::Escape);
    Engine::EngineLoop::RunFrame();
    EXPECT_TRUE(Engine::Application::isQuitRequested() || !Engine::Application::isPlaying());
}

// The calls of the meta-game into the flow: the chest room opened from the end panel counts as
// the end-of-race popup and as a visit (so d moves on by one), its close brings the menu.
TEST_F(GameFlow, ChestRoomVisitTakesThePopupsPlace) {
    StartRace(6, 5, {Ads}, WithPopupsAndDaily);
    ASSERT_FALSE(HasFatalFailure());
    auto* ads = AdsService();
    ASSERT_TRUE(ads);
    QuickRace(2);
    game->OpenChestroom();
    game->ReturnToMenu(false);
    EXPECT_FALSE(Active("EndGamePanel"));
    EXPECT_FALSE(Active("MenuPanel"));
    EXPECT_FALSE(PopupShown("SubPopupDailyRace"));
    game->SetPopupShown(true);
    game->ReturnToMenu(false);
    EXPECT_TRUE(Active("MenuPanel"));
    EXPECT_EQ(ads->Count("interstitial endgame"), 1);
    // d = 6 - 1 visit = 5: the daily-race popup comes next.
    QuickRace(2);
    game->ReturnToMenu(false);
    EXPECT_TRUE(PopupShown("SubPopupDailyRace"));
}

// Enough keys offer the chest room instead of Continue; the visit spends the keys, takes the end
// panel's place, and its close brings the menu.
TEST_F(GameFlow, EnoughKeysOpenTheChestRoomFromTheEndPanel) {
    // Two keys from earlier runs, stored before the scene starts.
    StartRace(4, 5, {},
              [&](Engine::OrderedJson&) { store->SetInt(Game::UiController::ChestRoomKeysKey, 2); });
    ASSERT_FALSE(HasFatalFailure());
    QuickRace(1);
    EXPECT_EQ(store->GetInt(Game::UiController::ChestRoomKeysKey, -1), 3);
    EXPECT_TRUE(Active("OpenChestRoomButton"));
    EXPECT_FALSE(Active("ContinueButton"));
    EXPECT_FALSE(Active("RewardedChestRoomButton"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Child("KeyStep" + std::to_string(i), "Unlocked")->activeSelf()) << i;
    Platform::ScriptedInput::PressButton("OpenChestRoomButton");
    Engine::EngineLoop::RunFrames(60);
    EXPECT_TRUE(Active("ChestRoomScreen"));
    EXPECT_FALSE(Active("EndGamePanel"));
    EXPECT_FALSE(Active("MenuPanel"));
    EXPECT_EQ(store->GetInt(Game::UiController::ChestRoomKeysKey, -1), 0);
    EXPECT_EQ(store->GetInt("NbChestRoomOpened", -1), 1);
    Zarvex::ChestRoom::SubChestRoomController::Instance()->Close();
    Engine::EngineLoop::RunFrames(60);
    EXPECT_FALSE(Active("ChestRoomScreen"));
    EXPECT_TRUE(Active("MenuPanel"));
    EXPECT_EQ(TextOf("MenuPanel", "StageLabel"), "6/100");
}

// The daily race sets the chest room's coin amounts through its port.
TEST_F(GameFlow, ChestRoomCoinAmountsThroughThePort) {
    StartRace(0, 5);
    ASSERT_FALSE(HasFatalFailure());
    auto* coins = Game::Ports::IChestRoomCoins::Instance();
    ASSERT_TRUE(coins);
    coins->SetCoinAmounts({250, 50, 50, 25, 25, 15, 15, 10, 10});
    ASSERT_TRUE(Zarvex::ChestRoom::SubChestRoomController::Instance());
    EXPECT_EQ(Zarvex::ChestRoom::SubChestRoomController::Instance()->coinAmounts,
              (std::vector<std::int32_t>{250, 50, 50, 25, 25, 15, 15, 10, 10}));
}

// With no daily race in the scene the daily operations change nothing: no coins spent, no daily
// mode, no ad.
TEST_F(GameFlow, DailyOperationsWithoutADailyRaceDoNoHarm) {
    // The shipped scene's daily race taken out.
    const auto withoutDaily = [](Engine::OrderedJson& document) {
        for (auto& object : document["objects"]) {
            if (!object.contains("components")) continue;
            auto& components = object["components"];
            for (auto it = components.begin(); it != components.end();)
                it = it->value("id", "") == "dailyRaceController" ? components.erase(it) : it + 1;
            if (object.value("id", "") == "game") components[0]["fields"].erase("_dailyRaceController");
        }
    };
    StartRace(4, 5, {Ads}, withoutDaily);
    ASSERT_FALSE(HasFatalFailure());
    auto* ads = AdsService();
    Game::CoinsController::Instance()->AddCoins(1000);
    game->BuyDailyChance();
    game->RewardedDailyChance();
    game->ApplyDailyMode(true);
    game->TempAction();
    EXPECT_EQ(Game::CoinsController::Instance()->GetCurrentCoins(), 1000);
    EXPECT_FALSE(game->IsDailyModeActive());
    EXPECT_EQ(ads->Count("rewarded DailyRetry"), 0);
    EXPECT_TRUE(Active("MenuPanel"));
}

// Buying a daily try: 500 coins give the try back and close the open end panel; too few coins
// change nothing but still close it.
TEST_F(GameFlow, BuyDailyChanceSpendsTheTryPrice) {
    StartRace(4, 5, {}, WithPopupsAndDaily);
    ASSERT_FALSE(HasFatalFailure());
    auto* daily = Game::DailyRaceController::Instance();
    auto* wallet = Game::CoinsController::Instance();
    daily->SetCanRace(false);
    wallet->AddCoins(499);
    game->BuyDailyChance();
    EXPECT_FALSE(daily->CanRace());
    EXPECT_EQ(wallet->GetCurrentCoins(), 499);
    wallet->AddCoins(1);
    game->BuyDailyChance();
    EXPECT_TRUE(daily->CanRace());
    EXPECT_TRUE(daily->GetCurrentDailyRace()->CanPlay);
    EXPECT_EQ(wallet->GetCurrentCoins(), 0);
}

// The end panel and the menu are shown again when the app regains focus, so their widgets
// refresh; a closed panel stays closed.
TEST_F(GameFlow, PanelsRefreshOnFocusAndResume) {
    StartRace(3, 5);
    ASSERT_FALSE(HasFatalFailure());
    QuickRace(2);
    Engine::EngineLoop::RunFrames(20);
    EXPECT_EQ(StateOf("EndGamePanel"), "Open");
    Engine::Application::SetFocus(false);
    Engine::EngineLoop::RunFrame();
    Engine::Application::SetFocus(true);
    Engine::EngineLoop::RunFrame();
    EXPECT_TRUE(Active("EndGamePanel"));
    EXPECT_FALSE(Active("MenuPanel"));
    EXPECT_LT(Object("EndGamePanel")
                  ->GetComponent<Engine::Animator>()
                  ->GetCurrentAnimatorStateInfo()
                  .normalizedTime,
              0.5f);
    Engine::Application::SetPause(true);
    Engine::Application::SetPause(false);
    Engine::EngineLoop::RunFrame();
    EXPECT_TRUE(Active("EndGamePanel"));
}

// The debug button hides an object for one second of real time, whatever the time scale.
TEST_F(GameFlow, DebugDesactiveActiveHidesForOneRealSecond) {
    StartRace(0, 5);
    ASSERT_FALSE(HasFatalFailure());
    auto* label = Child("MenuPanel", "TapToRace");
    ASSERT_TRUE(label);
    Engine::Time::SetTimeScale(0.0f);
    game->DebugDesactiveActive(label);
    EXPECT_FALSE(label->activeSelf());
    Engine::EngineLoop::RunFrames(40);  // 0.8 s
    EXPECT_FALSE(label->activeSelf());
    Engine::EngineLoop::RunFrames(15);
    EXPECT_TRUE(label->activeSelf());
}

}  // namespace
