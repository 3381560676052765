#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinsController.h"
#include "game/ui/UiController.h"
#include "tests/game/RaceFixture.h"

namespace {

class GameLoop : public Tests::RaceWorld {
protected:
    Engine::GameObject* Object(const std::string& name) {
        for (auto* text : Engine::FindObjectsOfType<Engine::RectTransform>(true))
            if (text->gameObject()->name() == name) return text->gameObject();
        return nullptr;
    }
    std::string TextOf(const std::string& parent, const std::string& name) {
        for (auto* text : Engine::FindObjectsOfType<Engine::Text>(true)) {
            auto* up = text->transform()->parent();
            if (text->gameObject()->name() == name && up && up->gameObject()->name() == parent)
                return text->text();
        }
        return "<none>";
    }
    bool Active(const std::string& name) {
        auto* object = Object(name);
        return object && object->activeInHierarchy();
    }
};

// Menu, race, end panel and back: a press not over any control starts the race, the end panel
// shows the place, Continue brings the menu back with the next stage.
TEST_F(GameLoop, MenuRaceEndPanelAndBackToTheMenu) {
    StartRace(2, 11);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Active("MenuPanel"));
    EXPECT_FALSE(Active("EndGamePanel"));
    EXPECT_EQ(TextOf("MenuPanel", "StageLabel"), "3/100");
    SteerToTheMiddle();
    for (int frame = 0; frame < 6000 && game->GetEndGameCount() == 0; ++frame) {
        Engine::EngineLoop::RunFrame();
        if (game->IsInGame()) {
            EXPECT_TRUE(Active("GamePanel"));
        }
    }
    ASSERT_EQ(game->GetEndGameCount(), 1);
    Platform::ScriptedInput::Stop();
    EXPECT_TRUE(Active("EndGamePanel"));
    EXPECT_FALSE(Active("GamePanel"));
    const int place = game->GetLastPlace();
    EXPECT_EQ(TextOf("EndGamePanel", "RankNumber"), std::to_string(place));
    EXPECT_EQ(Active("WinPanel"), place == 1);
    EXPECT_EQ(Active("LosePanel"), place != 1);
    const int stage = place == 1 ? 3 : 2;
    EXPECT_EQ(store->GetInt(Game::GameController::SaveCurrentStageKey, -1), stage);

    // A tap on the finished race does not start another one: the end panel has the input.
    Engine::EngineLoop::RunFrames(60);
    EXPECT_EQ(game->GetEndGameCount(), 1);
    EXPECT_FALSE(game->IsInGame());

    Platform::ScriptedInput::PressButton("ContinueButton");
    Engine::EngineLoop::RunFrames(3);
    EXPECT_TRUE(Active("MenuPanel"));
    EXPECT_FALSE(Active("EndGamePanel"));
    EXPECT_TRUE(game->IsCameraUpdated());
    EXPECT_EQ(TextOf("MenuPanel", "StageLabel"), std::to_string(stage + 1) + "/100");
    // A second Continue after the return changes nothing.
    game->ReturnToMenu(false);
    EXPECT_TRUE(Active("MenuPanel"));
}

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
    auto stored = [&] { return store->GetInt(Game::CoinsController::SaveCurrentCoinsKey, -1); };
    EXPECT_EQ(wallet->GetCurrentCoins(), 0);
    EXPECT_FALSE(wallet->BuyCoins(500, "daily try"));
    EXPECT_FALSE(wallet->IsEnoughToBuyDailyTry());

    wallet->AddCoins(500);
    EXPECT_EQ(stored(), 500);
    EXPECT_TRUE(wallet->BuyCoins(500, "daily try"));
    EXPECT_EQ(wallet->GetCurrentCoins(), 0);
    EXPECT_EQ(stored(), 0);

    wallet->AddCoins(100);
    EXPECT_FALSE(wallet->BuyCoins(-50, "unlock coins"));
    EXPECT_EQ(wallet->GetCurrentCoins(), 100);
    EXPECT_EQ(stored(), 100);

    log.Take();
    wallet->AddCoins(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(wallet->GetCurrentCoins(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(stored(), std::numeric_limits<std::int32_t>::max());
    bool errorLine = false;
    for (const auto& line : log.Take())
        errorLine = errorLine || line.find("[CoinsController]") != std::string::npos;
    EXPECT_TRUE(errorLine);
    wallet->AddCoins(std::numeric_limits<std::int64_t>::min() / 2);
    EXPECT_EQ(wallet->GetCurrentCoins(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
