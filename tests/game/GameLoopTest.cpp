/*
 * Plays one full round from menu to race to end panel and back, then checks the menu's stage text
 * and the coin wallet. The round runs on simulated frames with scripted input, and each wait has a
 * frame limit, so a stuck flow fails instead of hanging. State is read from the panels, the game
 * controller, the stored values and the recorded events, which have to agree at each step. The
 * steps depend on each other: the end panel and stage checks need a won race, and the return to
 * the menu needs the held ad to finish.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinsController.h"
#include "game/ports/IShopItems.h"
#include "game/ui/UiController.h"
#include "tests/game/FlowFixture.h"

namespace {

class GameLoop : public Tests::FlowWorld {};

// The classic loop through the real pieces: a press not over any control closes the menu, whose
// animation starts the race; the end panel shows the place and the keys; Continue closes it, the
// interstitial is awaited on the end panel, then the menu shows the next stage.
TEST_F(GameLoop, MenuRaceEndPanelInterstitialAndBackToTheMenu) {
    StartRace(2, 11, {Ads});
    ASSERT_FALSE(HasFatalFailure());
    auto* ads = AdsService();
    ASSERT_TRUE(ads);
    // Keeps the ad open until FinishInterstitial, so the state while the flow waits for it can be
    // checked.
    ads->holdInterstitial = true;
    EXPECT_TRUE(Active("MenuPanel"));
    EXPECT_FALSE(Active("EndGamePanel"));
    EXPECT_EQ(TextOf("MenuPanel", "StageLabel"), "3/100");
    EXPECT_EQ(game->GetCurrentStage(), 2);

    // This press closes the menu and the scripted input then steers the race, until Stop is called
    // after the finish.
    SteerToTheMiddle();
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return game->IsLaunching(); }, 10));
    Engine::EngineLoop::RunFrame();
    EXPECT_FALSE(game->IsInGame());
    EXPECT_EQ(StateOf("MenuPanel"), "Close");
    // A second launch during the closing animation does nothing.
    game->LaunchGame();
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return game->IsInGame(); }, 120));
    auto* shop = Game::Ports::IShopItems::Instance();
    ASSERT_TRUE(shop);
    const auto skin = shop->GetSelectedItem("Skins");
    ASSERT_TRUE(skin);
    // Still a single start event although LaunchGame was called twice.
    ASSERT_EQ(events->lines.size(), 1u);
    EXPECT_EQ(events->lines[0], "start game classic 2 " + skin->objectName);

    // At 0.02 s a frame, 6000 frames allow 120 s of simulated time.
    for (int frame = 0; frame < 6000 && game->GetEndGameCount() == 0; ++frame) {
        Engine::EngineLoop::RunFrame();

        // The race may end within the frame just run, and the game panel is then already closed.
        if (game->IsInGame()) {
            EXPECT_TRUE(Active("GamePanel"));
        }
    }
    ASSERT_EQ(game->GetEndGameCount(), 1);
    Platform::ScriptedInput::Stop();
    // The win panel, the stored stage and the key below all depend on a first place.
    ASSERT_EQ(game->GetLastPlace(), 1) << "this seed wins stage 2";
    ASSERT_EQ(events->lines.size(), 2u);
    EXPECT_EQ(events->lines[1], "end game COMPLETE 2 1 1");
    EXPECT_TRUE(Active("EndGamePanel"));
    EXPECT_FALSE(Active("GamePanel"));
    EXPECT_EQ(TextOf("EndGamePanel", "RankNumber"), "1");
    EXPECT_EQ(TextOf("EndGamePanel", "RankLetter"), "ST");
    EXPECT_TRUE(Active("WinPanel"));
    EXPECT_FALSE(Active("LosePanel"));
    // The next stage is stored as soon as the race ends, before the menu is reached: index 2
    // becomes 3, which the menu later shows as 4.
    EXPECT_EQ(store->GetInt(Game::GameController::SaveCurrentStageKey, -1), 3);
    // The win adds one key. The chest room takes three, so only the first step is lit and Continue
    // is offered.
    EXPECT_EQ(store->GetInt(Game::UiController::ChestRoomKeysKey, -1), 1);
    EXPECT_TRUE(Child("KeyStep0", "Unlocked")->activeSelf());
    EXPECT_FALSE(Child("KeyStep1", "Unlocked")->activeSelf());
    EXPECT_TRUE(Active("ContinueButton"));
    EXPECT_FALSE(Active("OpenChestRoomButton"));

    // A tap on the finished race does not start another one: the end panel has the input.
    Engine::EngineLoop::RunFrames(30);
    EXPECT_EQ(game->GetEndGameCount(), 1);
    EXPECT_FALSE(game->IsInGame());

    Platform::ScriptedInput::PressButton("ContinueButton");
    ASSERT_TRUE(
        Engine::EngineLoop::RunFramesUntil([&] { return ads->Count("interstitial endgame") > 0; }, 120));
    EXPECT_TRUE(game->IsReturningToMenu());
    EXPECT_TRUE(Active("EndGamePanel"));
    EXPECT_FALSE(Active("MenuPanel"));
    // A second Continue while the interstitial is awaited returns once only.
    Platform::ScriptedInput::PressButton("ContinueButton");
    Engine::EngineLoop::RunFrames(30);
    // The button press and this direct call must both be ignored while a return is already under
    // way.
    game->ReturnToMenu(false);
    EXPECT_EQ(ads->Count("interstitial endgame"), 1);
    EXPECT_FALSE(Active("MenuPanel"));

    ads->FinishInterstitial();
    Engine::EngineLoop::RunFrame();
    EXPECT_FALSE(game->IsReturningToMenu());
    EXPECT_TRUE(Active("MenuPanel"));
    EXPECT_FALSE(Active("EndGamePanel"));
    EXPECT_TRUE(game->IsCameraUpdated());
    EXPECT_EQ(TextOf("MenuPanel", "StageLabel"), "4/100");
    EXPECT_EQ(StateOf("MenuPanel"), "Idle");
    // Gives a return queued by the repeated Continue time to show up as a second interstitial.
    Engine::EngineLoop::RunFrames(30);
    EXPECT_EQ(ads->Count("interstitial endgame"), 1);
}

// The number shown is the stage index plus one, and the goal is the next hundred strictly above
// it: index 98 gives 99/100, while index 99 shows 100 and so already aims for 200.
TEST(MenuStageLabel, NextHundred) {
    const struct {
        int stage;
        const char* text;
    } cases[] = {{0, "1/100"}, {3, "4/100"}, {98, "99/100"}, {99, "100/200"}, {199, "200/300"}};
    for (const auto& c : cases) EXPECT_EQ(Game::UiController::MenuStageText(c.stage), c.text) << c.stage;
}

// The wallet keeps every change at once; a negative price or an overflow never gives coins.
TEST_F(GameLoop, WalletStoresAtOnceRefusesNegativePricesAndSaturates) {
    StartRace(0, 1);
    ASSERT_FALSE(HasFatalFailure());
    auto* wallet = Game::CoinsController::Instance();
    ASSERT_TRUE(wallet);
    // The default of -1 tells a missing key from a stored balance of 0.
    auto stored = [&] { return store->GetInt(Game::CoinsController::SaveCurrentCoinsKey, -1); };
    EXPECT_EQ(wallet->GetCurrentCoins(), 0);
    EXPECT_FALSE(wallet->BuyCoins(500, "daily try"));
    EXPECT_FALSE(wallet->IsEnoughToBuyDailyTry());

    // A balance equal to the price is enough: 500 - 500 leaves 0.
    wallet->AddCoins(500);
    EXPECT_EQ(stored(), 500);
    EXPECT_TRUE(wallet->BuyCoins(500, "daily try"));
    EXPECT_EQ(wallet->GetCurrentCoins(), 0);
    EXPECT_EQ(stored(), 0);

    wallet->AddCoins(100);
    // Subtracting a price of -50 would raise the balance from 100 to 150, so the purchase is
    // refused.
    EXPECT_FALSE(wallet->BuyCoins(-50, "unlock coins"));
    EXPECT_EQ(wallet->GetCurrentCoins(), 100);
    EXPECT_EQ(stored(), 100);

    // Drops the earlier log lines, so a match below can only come from the next AddCoins.
    log.Take();
    // 100 more than the 32-bit maximum does not fit, so the balance stops at 2147483647 and an
    // error is logged.
    wallet->AddCoins(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(wallet->GetCurrentCoins(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(stored(), std::numeric_limits<std::int32_t>::max());
    bool errorLine = false;
    for (const auto& line : log.Take())
        errorLine = errorLine || line.find("[CoinsController]") != std::string::npos;
    EXPECT_TRUE(errorLine);
    // Half the 64-bit minimum leaves room to add the balance without 64-bit overflow, yet lies far
    // below the 32-bit range, so the result stops at -2147483648.
    wallet->AddCoins(std::numeric_limits<std::int64_t>::min() / 2);
    EXPECT_EQ(wallet->GetCurrentCoins(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
