/*
 * Plays the daily race through the loaded game scene, from the banner to the finish, the rewards,
 * the retries and the skip, and checks its controller alone for bad data and for its bar and text
 * mappings. The scene fixture first brings up the services and waits for the clock, then stores
 * the stage, seeds the random sources and loads the scene, so StartDaily must come first in its
 * tests. Simulated frames of 0.02 s drive everything after that, which turns frame counts into
 * exact race times. A smaller fixture builds single objects from JSON without the game scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/clock/Clock.h"
#include "game/coins/CoinsController.h"
#include "game/daily/DailyRace.h"
#include "game/daily/DailyRaceController.h"
#include "meta/shop/SubShopController.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/game/RaceFixture.h"

namespace {

using Game::DailyRaceController;

// The race scene with the trusted clock among the services; its address is a closed loopback
// port, so it fails at once and runs on the simulated device clock.
class DailyRaceScene : public Tests::RaceWorld {
protected:
    // The base SetUp comes first, before the overlay is made under the folder. The resource cache
    // is cleared so that clock settings loaded earlier are not used in place of the overlay's.
    // Clock::isInit is static and outlives a test; left true, it would end the wait in StartDaily
    // before this test's clock is ready.
    void SetUp() override {
        RaceWorld::SetUp();
        overlay = folder.Path() / "overlay";
        std::filesystem::create_directories(overlay / "Clock");
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before anything loads it.
        std::ofstream(overlay / "Clock" / "ClockSettings.json") << R"({"_url": "http://127.0.0.1:9/"})";
        Engine::Resources::SetOverlayRoot(overlay);
        Engine::Resources::ClearCache();
        Game::Clock::isInit = false;
    }
    // The overlay is removed after the world has gone, and the cache is cleared again so that
    // later tests do not get this clock's settings.
    void TearDown() override {
        RaceWorld::TearDown();
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
    }
    // The ASSERT macros leave only this method, not the calling test, so callers check
    // HasFatalFailure() before they use game or daily.
    void StartDaily(int stage, int seed) {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger", "Zarvex.DataCacheNS.DataCacheLocal",
                                        "Clock"};
        clock = std::make_shared<Engine::SimulatedClockSource>();
        // 50 frames make one simulated second; the frame counts in the tests rely on this step.
        clock->SetFrameStepSeconds(0.02);
        Tests::StartRegistryScene(settings, clock);
        ASSERT_TRUE(Engine::LayerSettings::ApplyFromResources());
        Engine::PhysicsWorld::Main().SetGravity({0.0f, -9.81f, 0.0f});
        auto* services = Zarvex::Services::ServicesManager::Instance();
        ASSERT_TRUE(services);
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return services->IsInitialized(); }, 600));
        // The fetch fails in real time; the frames wait for it.
        for (int i = 0; i < 5000 && !Game::Clock::isInit; ++i) {
            // The result of the fetch arrives through the main thread queue, which is drained by
            // hand here because no frames run. With 1 ms sleeps the wait gives up after roughly
            // five real seconds or a little more.
            Engine::DrainMainThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Game::Clock::isInit);
        store = services->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
        ASSERT_TRUE(store);
        // The stage and the seeds are set before the scene is loaded, so its objects start from
        // them and a run can be repeated.
        store->SetInt(Game::GameController::SaveCurrentStageKey, stage);
        Engine::Random::InitState(seed);
        Game::NameController::Seed(static_cast<std::uint64_t>(seed));
        Game::PlayerController::Seed(static_cast<std::uint64_t>(seed));
        Engine::Scene& race = Engine::SceneManager::CreateScene("Game");
        ASSERT_TRUE(Engine::SceneFile::Load(Engine::SceneFile::ScenePath("Game"), race));
        game = Game::GameController::Instance();
        roster = Engine::FindObjectOfType<Game::PlayerController>();
        ASSERT_TRUE(game && roster);
        Engine::EngineLoop::RunFrames(3);
        daily = DailyRaceController::Instance();
        ASSERT_TRUE(daily);
        // The captured log is printed on failure, since it holds the reason why the controller
        // refused its races.
        ASSERT_TRUE(daily->IsValid()) << ::testing::PrintToString(log.Take());
    }
    // Inactive objects are searched too, because panels and buttons may be hidden. The first
    // object with the name is returned, or null if there is none.
    Engine::GameObject* Object(const std::string& name) {
        for (auto* t : Engine::FindObjectsOfType<Engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
    // A missing object counts as inactive, so a false result does not prove that the object
    // exists.
    bool Active(const std::string& name) {
        auto* o = Object(name);
        return o && o->activeInHierarchy();
    }
    // The press is scripted input, so a few frames must run before its effect can be checked.
    void Press(const std::string& name) {
        Platform::ScriptedInput::PressButton(name);
        Engine::EngineLoop::RunFrames(3);
    }

    std::filesystem::path overlay;
    DailyRaceController* daily = nullptr;
};

TEST_F(DailyRaceScene, OneDailyRaceFromTheBannerToTheSkip) {
    StartDaily(4, 7);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(daily->GetCurrentDayIndex(), 0);
    EXPECT_EQ(daily->GetCurrentDailyRaceIndex(), 0);
    ASSERT_TRUE(daily->GetDailyPatternBehaviour());
    auto* banner = Object("DailyBanner");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->GetComponent<Engine::Button>()->interactable());
    Engine::EngineLoop::RunFrames(60);
    // The form is hh:mm:ss: eight characters with a colon at index 2.
    const std::string countdown = daily->GetRemainingText();
    EXPECT_EQ(countdown.size(), 8u);
    EXPECT_EQ(countdown[2], ':');

    // The banner enters the daily mode; Go consumes the day's try.
    Press("DailyBanner");
    EXPECT_TRUE(game->IsDailyModeActive());
    EXPECT_TRUE(Active("DailyGoButton"));
    Engine::EngineLoop::RunFrames(120);  // the town switch
    SteerToTheMiddle();
    Press("DailyGoButton");
    // Starting uses up the try in both places: the controller's own state and the race of the day.
    EXPECT_FALSE(daily->CanRace());
    EXPECT_FALSE(daily->GetCurrentDailyRace()->CanPlay);
    // The loop is bounded at 8,000 frames, 160 simulated seconds, so a race that does not end
    // fails the next check instead of hanging.
    for (int frame = 0; frame < 8000 && game->GetEndGameCount() == 0; ++frame) Engine::EngineLoop::RunFrame();
    ASSERT_EQ(game->GetEndGameCount(), 1);
    Platform::ScriptedInput::Stop();
    Game::DailyRace* race = daily->GetCurrentDailyRace();
    EXPECT_EQ(race->CurrentNbTry, 1);
    EXPECT_GT(race->PlayerLastPourcent, 0.0f);
    EXPECT_TRUE(Active("DailyEndGamePanel"));
    const std::string stored = store->GetString("SaveDailyRaceArray0", "");
    // rfind from position 0 returns 0 just when the text starts with this prefix, so the values
    // may differ from run to run.
    EXPECT_EQ(stored.rfind(
                  R"({"keys":["DayIndex","CurrentNbTry","PlayerPoint","PlayerBestScore","NbRewardGet",)", 0),
              0u)
        << stored;
    EXPECT_FALSE(store->GetBool("SaveDailyRaceCanPlay0", true));
    // The rewards reached are unlocked in the shop.
    auto* shop = Zarvex::Shop::SubShopController::Instance();
    ASSERT_TRUE(shop);
    // Slots below NbRewardGet are the reached ones. A slot whose item the shop does not know is
    // passed over.
    for (int i = 0; i < race->NbRewardGet; ++i)
        if (auto* item = shop->GetSubShopItem(race->ShopItems[i])) {
            EXPECT_TRUE(item->IsUnlocked()) << i;
        }

    // Another try for a rewarded ad: its reward gives the try back and leaves the end panel.
    game->TempAction();
    EXPECT_TRUE(daily->CanRace());
    EXPECT_TRUE(race->CanPlay);
    // The panel closes through its animation.
    EXPECT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !Active("DailyEndGamePanel"); }, 120));
    // The try just won is taken away again, so that the purchase below has something to give back.
    daily->SetCanRace(false);
    // Another try for the wallet's price (the retry buttons' call).
    auto* wallet = Game::CoinsController::Instance();
    // The race may have paid coins, so the balance is brought to exactly the price; the 0
    // afterwards shows that the full price was taken.
    wallet->AddCoins(wallet->GetDailyPrice() - wallet->GetCurrentCoins());
    game->BuyDailyChance();
    EXPECT_EQ(wallet->GetCurrentCoins(), 0);
    EXPECT_TRUE(daily->CanRace());

    // The skip costs 2,500: refused with 2,499.
    wallet->AddCoins(2499);
    daily->SkipDay(true);
    EXPECT_EQ(daily->GetCurrentDailyRaceIndex(), 0);
    EXPECT_EQ(wallet->GetCurrentCoins(), 2499);
    // One more coin makes exactly 2,500: the skip is accepted, empties the wallet and moves both
    // the day and the race on by one.
    wallet->AddCoins(1);
    daily->SkipDay(true);
    EXPECT_EQ(wallet->GetCurrentCoins(), 0);
    EXPECT_EQ(daily->GetCurrentDailyRaceIndex(), 1);
    EXPECT_EQ(daily->GetCurrentDayIndex(), 1);
}

TEST_F(DailyRaceScene, RaceOfTheDayByIndexAndADayChangeDuringARace) {
    StartDaily(4, 3);
    ASSERT_FALSE(HasFatalFailure());
    // Day 12 with five races: race 2.
    daily->SpawnDailyRace(12);
    // The race is the day index modulo the number of races: 12 % 5 = 2.
    EXPECT_EQ(daily->GetCurrentDailyRaceIndex(), 2);
    EXPECT_EQ(daily->GetCurrentDailyRace()->Id, "2");
    // Back to day 0, so that the change to day 1 below can be told apart.
    daily->SpawnDailyRace(0);
    Press("DailyBanner");
    ASSERT_TRUE(game->IsDailyModeActive());
    Engine::EngineLoop::RunFrames(120);
    SteerToTheMiddle();
    Press("DailyGoButton");
    Engine::EngineLoop::RunFrames(50);
    ASSERT_TRUE(game->IsInGame());
    // Midnight passes during the race: the race of the day stays until the race is over.
    auto* trusted = Zarvex::Services::ServicesManager::Instance()->GetService<Game::Clock>(true);
    ASSERT_TRUE(trusted);
    // Advancing by the rest of the day plus one second lands just inside day 1.
    clock->AdvanceSeconds(trusted->GetRemainingDaySeconds() + 1.0);
    Engine::EngineLoop::RunFrames(100);
    EXPECT_EQ(trusted->GetDayIndex(), 1);
    // The check holds just while the race is running; if it has ended within these 100 frames, the
    // move to the next race is allowed.
    if (game->IsInGame()) {
        EXPECT_EQ(daily->GetCurrentDailyRaceIndex(), 0);
    }
    for (int frame = 0; frame < 8000 && game->GetEndGameCount() == 0; ++frame) Engine::EngineLoop::RunFrame();
    ASSERT_EQ(game->GetEndGameCount(), 1);
    Platform::ScriptedInput::Stop();
    // Once the race is over the controller gets 1.2 simulated seconds to move on. The text checked
    // last starts with day 0 and one try, under the key of race 0.
    Engine::EngineLoop::RunFrames(60);
    EXPECT_EQ(daily->GetCurrentDayIndex(), 1);
    EXPECT_EQ(daily->GetCurrentDailyRaceIndex(), 1);
    // The finished race was saved for its day before the move.
    EXPECT_NE(store->GetString("SaveDailyRaceArray0", "").find(R"("values":[0,1,)"), std::string::npos);
}

// The shop's daily entry shows from stage 5 on (stage index above 3).
TEST_F(DailyRaceScene, ShopDailyEntryFromTheFifthStage) {
    // Stage index 4 is the fifth stage, the first one above 3.
    StartDaily(4, 1);
    ASSERT_FALSE(HasFatalFailure());
    // Both objects are built inactive. The enabler does its work when it is switched on below,
    // after its reference to the entry has been resolved.
    const auto document =
        Engine::OrderedJson::parse(R"({"objects": [{"id": "entry", "name": "Entry", "active": false},
        {"name": "Enabler", "active": false, "components": [{"type": "EnableDailyRaceShop",
         "fields": {"_dailyGo": {"ref": "entry"}}}]}]})");
    const auto roots =
        Engine::SceneFile::Build(document, "enabler", Engine::SceneManager::GetActiveScene(), nullptr);
    // Roots come back in document order: the entry first, then the enabler.
    ASSERT_EQ(roots.size(), 2u);
    roots[1]->SetActive(true);
    EXPECT_TRUE(roots[0]->activeSelf());
}

// Point mode, slot 0 reached, 1,900 points, a third try in 22 s (95.4 %, tier 2, +400): the points stop
// at 2,000 and slots 1 and 2 are reached in that finish; slot 2's item is owned and pays its coins,
// slot 1's is unlocked. The end panel's fill then grows to the full bar.
TEST_F(DailyRaceScene, PointModeFinishPaysOwnedSlotsInCoinsAndUnlocksTheOthers) {
    StartDaily(4, 5);
    ASSERT_FALSE(HasFatalFailure());
    auto* shop = Zarvex::Shop::SubShopController::Instance();
    ASSERT_TRUE(shop);
    Game::DailyRace* race = daily->GetCurrentDailyRace();
    ASSERT_EQ(race->ShopItems.size(), 3u);
    // Slot 2 is owned beforehand and slot 1 must not be, so that one finish covers both ways of
    // paying.
    ASSERT_TRUE(shop->UnlockItem(shop->GetSubShopItem(race->ShopItems[2]), false));
    ASSERT_FALSE(shop->GetSubShopItem(race->ShopItems[1])->IsUnlocked());
    daily->switchABTest();
    ASSERT_TRUE(daily->WithPoint());
    // The state is written straight into the race: slot 0 is already reached and two tries are
    // done, which makes this finish the third.
    race->NbRewardGet = 1;
    race->PlayerPoint = 1900;
    race->CurrentNbTry = 2;
    auto* wallet = Game::CoinsController::Instance();
    // The payment is checked as a difference, so coins already in the wallet do not matter.
    const int coins = wallet->GetCurrentCoins();

    daily->Play();
    // Nobody drives here: the time between Play and FinishRace is the result, 1,100 * 0.02 s = 22
    // s.
    Engine::EngineLoop::RunFrames(1100);  // 22 s
    daily->FinishRace();
    // 1,900 + 400 would be 2,300; the total stops at 2,000, which is also the limit for the third
    // reward.
    EXPECT_EQ(race->PlayerPoint, 2000);
    EXPECT_EQ(race->NbRewardGet, 3);
    // The 500 coins stand for slot 2 alone. Slot 1 gives its item, which is why it is the last
    // shop item reward although slot 2 comes after it.
    EXPECT_EQ(wallet->GetCurrentCoins(), coins + 500);
    EXPECT_TRUE(shop->GetSubShopItem(race->ShopItems[1])->IsUnlocked());
    EXPECT_EQ(daily->GetLastShopItemReward(), race->ShopItems[1]);
    // All three reached: the skip is offered, the retries are not.
    EXPECT_TRUE(Object("SkipDayButton")->activeSelf());
    EXPECT_FALSE(Object("DailyRetryCoinsButton")->activeSelf());
    // The name Points alone may not be unique, so the parent's name picks the end panel's image.
    Engine::Image* fill = nullptr;
    for (auto* image : Engine::FindObjectsOfType<Engine::Image>(true))
        if (image->gameObject()->name() == "Points" &&
            image->transform()->parent()->gameObject()->name() == "DailyEndGamePanel")
            fill = image;
    ASSERT_TRUE(fill);
    // The fill grows over time; 400 frames give it eight simulated seconds to reach the end.
    Engine::EngineLoop::RunFrames(400);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
}

// Before the clock is ready the countdown text reads "-:-:-" and looks again each second of game time.
class CountdownText : public Tests::RunnerWorld {};

TEST_F(CountdownText, NotReadyUntilTheClockIs) {
    // Building from JSON looks components up by type name, so the UI types must be registered
    // first.
    Engine::RegisterUiTypes(Engine::TypeRegistry::Main());
    Game::Clock::isInit = false;
    // The text starts as "old", so the placeholder seen later must have been written by the
    // component.
    const auto document = Engine::OrderedJson::parse(R"({"objects": [{"name": "Countdown", "components": [
        {"id": "text", "type": "Engine.Text", "fields": {"text": "old"}}, {"type": "RemainingTimeText"}]}]})");
    const auto roots = Engine::SceneFile::Build(document, "countdown", scene, nullptr);
    ASSERT_EQ(roots.size(), 1u);
    auto* text = roots[0]->GetComponent<Engine::Text>();
    ASSERT_TRUE(text);
    Engine::EngineLoop::RunFrames(2);
    EXPECT_EQ(text->text(), "-:-:-");
    // Paused game time holds the look-again wait; nothing breaks.
    Engine::Time::SetTimeScale(0.0f);
    Engine::EngineLoop::RunFrames(100);
    EXPECT_EQ(text->text(), "-:-:-");
}

// Authored races that cannot run leave the daily race off with an error line, whatever the fault.
TEST_F(CountdownText, InvalidAuthoredRacesLeaveTheDailyButtonOff) {
    Engine::RegisterUiTypes(Engine::TypeRegistry::Main());
    // Five sprites make a full list; the cases below use it wherever the list is not the fault
    // being tested.
    const std::string sprites = R"(["a", "b", "c", "d", "e"])";
    const struct {
        const char* what;
        std::string fields;
    } cases[] = {
        {"no races", R"("_coinReward": [1, 2, 3], "_logoTowns": )" + sprites + R"(, "_flagTowns": )" +
                         sprites + R"(, "_flagTownsIngame": )" + sprites},
        {"short coin rewards", R"("_listDailyRaces": [{"asset": "DailyRaces/Race0"}], "_coinReward": [1],
            "_logoTowns": )" + sprites +
                                   R"(, "_flagTowns": )" + sprites + R"(, "_flagTownsIngame": )" + sprites},
        {"short sprites", R"("_listDailyRaces": [{"asset": "DailyRaces/Race0"}], "_coinReward": [1, 2, 3],
            "_logoTowns": ["a"], "_flagTowns": )" +
                              sprites + R"(, "_flagTownsIngame": )" + sprites},
    };
    for (const auto& c : cases) {
        const auto document = Engine::OrderedJson::parse(
            R"({"objects": [{"name": "Button", "components": [{"id": "button", "type": "Engine.Button"}]},
              {"name": "Daily", "components": [{"type": "DailyRaceController", "fields": {
              "_dailyRaceButton": {"ref": "button"}, )" +
            c.fields + "}}]}]}");
        const auto roots = Engine::SceneFile::Build(document, "daily", scene, nullptr);
        ASSERT_EQ(roots.size(), 2u) << c.what;
        auto* controller = roots[1]->GetComponent<DailyRaceController>();
        ASSERT_TRUE(controller) << c.what;
        // Taking the log empties it, so the lines read after Init do not include those of the
        // build or of the case before.
        log.Take();
        controller->Init();
        EXPECT_FALSE(controller->IsValid()) << c.what;
        EXPECT_FALSE(roots[0]->GetComponent<Engine::Button>()->interactable()) << c.what;
        bool errorLine = false;
        // Any line with the controller's tag will do; the wording of the error is left open.
        for (const auto& line : log.Take())
            errorLine = errorLine || line.find("[DailyRaceController]") != std::string::npos;
        EXPECT_TRUE(errorLine) << c.what;
        // The game flow's calls stay harmless.
        controller->FinishRace();
        controller->ClickOnDailyRaces();
        controller->SkipDay(true);
        Engine::EngineLoop::RunFrames(2);
        // Destroy takes effect as frames run, so one more frame clears this pair away before the
        // next case builds its own.
        Engine::Object::Destroy(roots[0]);
        Engine::Object::Destroy(roots[1]);
        Engine::EngineLoop::RunFrames(1);
    }
}

TEST(DailyBars, MappingsAndTexts) {
    // Exactly 75 still belongs to the lowest part, 0.225 * 0.75 = 0.16875. Above it the bar runs
    // from 0.225 to 0.63 at 90, so 82.5, halfway, gives 0.225 + 0.2025 = 0.4275.
    const struct {
        float p, bar;
    } pourcents[] = {{0, 0}, {75, 0.16875f}, {90, 0.63f}, {99, 1.0f}, {82.5f, 0.225f + 0.2025f}};
    for (const auto& c : pourcents)
        EXPECT_NEAR(DailyRaceController::GetSliderValueByPourcent(c.p), c.bar, 1e-5f) << c.p;
    // The bar has bends at the reward limits 300 and 700. The last 1,300 points share the
    // remaining 0.3, so 800 points give about 0.723.
    const struct {
        int points;
        float bar;
    } points[] = {{0, 0}, {300, 0.3f}, {700, 0.7f}, {800, 0.7f + 100.0f / 1300.0f * 0.3f}, {2000, 1.0f}};
    for (const auto& c : points)
        EXPECT_NEAR(DailyRaceController::GetSliderValueByPoint(c.points), c.bar, 1e-5f);
    using Zarvex::Dates::TimeSpan;
    // Parts are padded to two digits, a fraction of a second is cut off, and a negative span reads
    // as zero.
    EXPECT_EQ(DailyRaceController::RemainingText(TimeSpan::FromSeconds(7 * 3600 + 5 * 60 + 9)), "07:05:09");
    EXPECT_EQ(DailyRaceController::RemainingText(TimeSpan::FromMilliseconds(900)), "00:00:00");
    EXPECT_EQ(DailyRaceController::RemainingText(TimeSpan::FromSeconds(-3)), "00:00:00");
    EXPECT_EQ(DailyRaceController::PourcentText(98.5f), "98.50%");
    EXPECT_STREQ(DailyRaceController::NotReadyText, "-:-:-");
}

}  // namespace
