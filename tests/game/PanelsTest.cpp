#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/daily/DailyRace.h"
#include "game/daily/DailyRaceController.h"
#include "game/ui/ChangeLangage.h"
#include "game/ui/CurrentLanguage.h"
#include "game/ui/UiController.h"
#include "meta/misc/RatingPopUp.h"
#include "platform/RateDialog.h"
#include "tests/game/FlowFixture.h"

namespace {

class Panels : public Tests::FlowWorld {
protected:
    Game::UiController* Ui() { return Engine::FindObjectOfType<Game::UiController>(); }
    bool StepUnlocked(int i) { return Child("KeyStep" + std::to_string(i), "Unlocked")->activeSelf(); }
    bool StepAnimates(int i) {
        return Object("KeyStep" + std::to_string(i))->GetComponent<Engine::Animator>()->GetBool("unlock");
    }
    std::string KeyIcon(int i) {
        auto& sprite = Object("KeyIcon" + std::to_string(i))->GetComponent<Engine::Image>()->sprite;
        return sprite ? sprite->name : "<none>";
    }
};

// The classic end panel: place and suffix, win or lose view, one key step per key held with the
// newest animating, and the chest-room button instead of Continue once the room is unlocked.
TEST_F(Panels, EndPanelKeyStepsAndChestRoomButtons) {
    StartRace(3, 5);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(KeyIcon(0), "KeyOff");  // no key stored
    auto* ui = Ui();
    ASSERT_TRUE(ui);

    ui->EndGamePanel(true, 1, 3, false);
    EXPECT_EQ(TextOf("EndGamePanel", "RankNumber"), "1");
    EXPECT_EQ(TextOf("EndGamePanel", "RankLetter"), "ST");
    EXPECT_TRUE(Active("WinPanel"));
    EXPECT_FALSE(Active("LosePanel"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(StepUnlocked(i)) << i;
        EXPECT_EQ(StepAnimates(i), i == 2) << i;
        EXPECT_EQ(KeyIcon(i), "KeyOn") << i;
    }
    EXPECT_FALSE(Active("OpenChestRoomButton"));
    EXPECT_TRUE(Active("RewardedChestRoomButton"));
    EXPECT_TRUE(Active("ContinueButton"));

    ui->EndGamePanel(false, 23, 1, true);
    EXPECT_EQ(TextOf("EndGamePanel", "RankNumber"), "23");
    EXPECT_EQ(TextOf("EndGamePanel", "RankLetter"), "RD");
    EXPECT_FALSE(Active("WinPanel"));
    EXPECT_TRUE(Active("LosePanel"));
    EXPECT_TRUE(StepUnlocked(0));
    EXPECT_TRUE(StepAnimates(0));
    EXPECT_FALSE(StepUnlocked(1));
    EXPECT_FALSE(StepAnimates(2));
    EXPECT_EQ(KeyIcon(1), "KeyOff");
    EXPECT_TRUE(Active("OpenChestRoomButton"));
    EXPECT_TRUE(Object("OpenChestRoomButton")->GetComponent<Engine::Button>()->interactable());
    EXPECT_FALSE(Active("RewardedChestRoomButton"));
    EXPECT_FALSE(Active("ContinueButton"));
}

// The menu's key icons show the stored keys at set-up; the end panels animate in real time.
TEST_F(Panels, MenuKeyIconsFromTheStoredKeys) {
    StartRace(0, 5);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(KeyIcon(0), "KeyOff");
    store->SetInt(Game::UiController::ChestRoomKeysKey, 2);
    Restart(1, 5, {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(KeyIcon(0), "KeyOn");
    EXPECT_EQ(KeyIcon(1), "KeyOn");
    EXPECT_EQ(KeyIcon(2), "KeyOff");
    EXPECT_EQ(Object("EndGamePanel")->GetComponent<Engine::Animator>()->updateMode,
              Engine::Animator::UpdateMode::UnscaledTime);
    EXPECT_EQ(Object("DailyEndGamePanel")->GetComponent<Engine::Animator>()->updateMode,
              Engine::Animator::UpdateMode::UnscaledTime);
}

// A daily race: Go consumes the day's try, the start event names the daily race, every finish
// reports COMPLETE with the percentage (a place above 1 still nerfs the next race), the daily end
// panel opens; giving the try back while it is open closes it through its animation, which ends in
// the menu, still in the daily view.
TEST_F(Panels, DailyRaceEndPanelAndItsReturn) {
    StartRace(4, 5, {}, WithPopupsAndDaily);
    ASSERT_FALSE(HasFatalFailure());
    auto* daily = Game::DailyRaceController::Instance();
    ASSERT_TRUE(daily);
    daily->GetCurrentDailyRace()->PlayerLastPourcent = 73.9f;
    game->SetDailyMode(true);
    EXPECT_TRUE(game->IsDailyModeActive());
    game->LaunchGame();
    EXPECT_FALSE(daily->CanRace());
    EXPECT_FALSE(daily->GetCurrentDailyRace()->CanPlay);
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return game->IsInGame(); }, 120));
    ASSERT_EQ(events->lines.size(), 1u);
    EXPECT_EQ(events->lines[0].rfind("start game dailyrace 0 ", 0), 0u) << events->lines[0];
    EXPECT_TRUE(Active("FlagIngame"));

    game->EndGame(3);
    ASSERT_EQ(events->lines.size(), 2u);
    // The finish is scored, so the event carries the new percentage, not the last one.
    const int scored = static_cast<int>(daily->GetCurrentDailyRace()->PlayerLastPourcent);
    EXPECT_NE(scored, 73);
    EXPECT_EQ(events->lines[1], "end game COMPLETE 0 3 " + std::to_string(scored));
    EXPECT_TRUE(game->IsLost());
    EXPECT_EQ(game->GetCurrentStage(), 4);
    EXPECT_TRUE(Active("DailyEndGamePanel"));
    EXPECT_FALSE(Active("EndGamePanel"));
    EXPECT_FALSE(Active("GamePanel"));
    EXPECT_TRUE(Ui()->IsDailyRaceEndPanelActive());

    Ui()->SetButtonDailyGo(true);
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return Active("MenuPanel"); }, 120));
    EXPECT_FALSE(Active("DailyEndGamePanel"));
    Engine::EngineLoop::RunFrames(2);
    EXPECT_EQ(StateOf("MenuPanel"), "Daily");
}

// The daily end panel shows the percentage mode or the point mode by the A/B flag.
TEST_F(Panels, DailyScoreModeByTheABFlag) {
    StartRace(4, 5);
    ASSERT_FALSE(HasFatalFailure());
    Ui()->ActiveByABTest(true);
    EXPECT_FALSE(Object("PercentMode")->activeSelf());
    EXPECT_TRUE(Object("PointMode")->activeSelf());
    Ui()->ActiveByABTest(false);
    EXPECT_TRUE(Object("PercentMode")->activeSelf());
    EXPECT_FALSE(Object("PointMode")->activeSelf());
}

// The rate-us prompt is asked once per run of the app: a second ask answers NOT_SHOWN at once and
// changes nothing; the next run may ask again. The flow asks with its own title and message.
TEST_F(Panels, RatingPromptOncePerRun) {
    StartRace(0, 5);
    ASSERT_FALSE(HasFatalFailure());
    // Stage 0 would offer the daily-race popup in the menu's place.
    Game::DailyRaceController::Instance()->SetCanRace(false);
    EXPECT_FALSE(Zarvex::RatingPopUp::AlreadyShownThisSession());
    Platform::RateDialog::Reset();
    game->Play();
    game->EndGame(2);
    game->ReturnToMenu(false);
    EXPECT_TRUE(Zarvex::RatingPopUp::AlreadyShownThisSession());
    ASSERT_TRUE(Platform::RateDialog::LastShown());
    EXPECT_EQ(Platform::RateDialog::LastShown()->title, Game::GameController::RatingTitle);
    EXPECT_EQ(Platform::RateDialog::LastShown()->message, Game::GameController::RatingMessage);
    EXPECT_EQ(Platform::RateDialog::LastShown()->rate, "Rate Now");

    auto again = Zarvex::RatingPopUp::ShowRatePopUp("Elsewhere", Zarvex::AndroidPopUpOptions());
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), Zarvex::MESSAGE_STATE::NOT_SHOWN);
    EXPECT_EQ(Platform::RateDialog::ShownCount(), 1);
    Platform::RateDialog::Reset();

    Restart(0, 5, {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Zarvex::RatingPopUp::AlreadyShownThisSession());
}

// The language button cycles through its list and starts from the current language.
TEST_F(Panels, LanguageButtonCyclesThroughItsList) {
    StartRace(0, 5);
    ASSERT_FALSE(HasFatalFailure());
    const auto build = [](const char* list) {
        auto document = nlohmann::ordered_json::parse(
            std::string(
                R"({"objects": [{"name": "Langage", "components": [{"type": "ChangeLangage", "fields": )"
                R"({"_langageStrings": )") +
            list + "}}]}]}");
        auto roots = Engine::SceneFile::Build(document, "language test", nullptr, nullptr);
        return roots.empty() ? nullptr : roots[0]->GetComponent<Game::ChangeLangage>();
    };
    Game::CurrentLanguage::Set("French");
    auto* button = build(R"(["English", "French", "German"])");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetCurrentLangageIndex(), 1);
    button->NextLangage();
    EXPECT_EQ(Game::CurrentLanguage::Get(), "German");
    button->NextLangage();  // past the end: back to the first
    EXPECT_EQ(Game::CurrentLanguage::Get(), "English");
    EXPECT_EQ(button->GetCurrentLangageIndex(), 0);

    Game::CurrentLanguage::Set("Klingon");
    auto* absent = build(R"(["English", "French"])");
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->GetCurrentLangageIndex(), -1);
    absent->NextLangage();
    EXPECT_EQ(Game::CurrentLanguage::Get(), "English");
    auto* empty = build("[]");
    ASSERT_TRUE(empty);
    empty->NextLangage();
    EXPECT_EQ(Game::CurrentLanguage::Get(), "English");
    Game::CurrentLanguage::Set(Game::CurrentLanguage::Default);
}

}  // namespace
