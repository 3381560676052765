#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinsController.h"
#include "game/coins/CurrencyCounterBehaviour.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/game/RaceFixture.h"

namespace {

using Game::CoinsController;
using Game::CurrencyCounterBehaviour;

// The services (local store) up, no game scene: wallets and counters are made by the tests.
class CoinCounters : public Tests::RaceWorld {
protected:
    void StartServices() {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger", "Zarvex.DataCacheNS.DataCacheLocal"};
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Tests::StartRegistryScene(settings, clock);
        auto* services = Zarvex::Services::ServicesManager::Instance();
        ASSERT_TRUE(services);
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return services->IsInitialized(); }, 600));
        store = services->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
        ASSERT_TRUE(store);
    }

    CurrencyCounterBehaviour* Counter(const std::string& name) {
        auto* object = Engine::GameObject::Create(name);
        object->AddComponent<Engine::RectTransform>();
        object->SetActive(false);
        auto* counter = object->AddComponent<CurrencyCounterBehaviour>();
        counter->counterText = Engine::Ref<Engine::Text>(object->AddComponent<Engine::Text>());
        counter->counterText->SetText("-");
        object->SetActive(true);
        return counter;
    }
    CoinsController* Wallet() {
        return Engine::GameObject::Create("Wallet")->AddComponent<CoinsController>();
    }
    static std::string Shown(CurrencyCounterBehaviour* counter) { return counter->counterText->text(); }
};

// A counter enabled before the wallet exists looks for it every 100 ms and shows the balance
// as soon as it has registered.
TEST_F(CoinCounters, CounterWaitsForTheWalletThenShowsTheBalance) {
    StartServices();
    ASSERT_FALSE(HasFatalFailure());
    store->SetInt(CoinsController::SaveCurrentCoinsKey, 730);
    auto* counter = Counter("Counter");
    Engine::EngineLoop::RunFrames(30);
    EXPECT_EQ(Shown(counter), "-");

    CoinsController* wallet = Wallet();
    const double created = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return wallet->CounterCount() == 1; }, 60));
    EXPECT_LE(Engine::Time::realtimeSinceStartup() - created,
              CurrencyCounterBehaviour::WalletLookSeconds + 0.02);
    EXPECT_EQ(Shown(counter), "730");

    // Registered once however often it is added.
    wallet->AddCounter(counter);
    wallet->AddCounter(nullptr);
    EXPECT_EQ(wallet->CounterCount(), 1u);
}

// Every registered counter shows the new balance at once, after it is stored; a disabled
// counter is removed and shows the balance again when enabled; a destroyed one is forgotten.
TEST_F(CoinCounters, CountersFollowTheBalanceWhileEnabled) {
    StartServices();
    ASSERT_FALSE(HasFatalFailure());
    CoinsController* wallet = Wallet();
    auto* first = Counter("First");
    auto* second = Counter("Second");
    EXPECT_EQ(wallet->CounterCount(), 2u);
    EXPECT_EQ(Shown(first), "0");

    wallet->AddCoins(250);
    EXPECT_EQ(Shown(first), "250");
    EXPECT_EQ(Shown(second), "250");
    EXPECT_EQ(store->GetInt(CoinsController::SaveCurrentCoinsKey, -1), 250);

    second->gameObject()->SetActive(false);
    EXPECT_EQ(wallet->CounterCount(), 1u);
    EXPECT_TRUE(wallet->BuyCoins(100, "daily try"));
    EXPECT_EQ(Shown(first), "150");
    EXPECT_EQ(Shown(second), "250");
    second->gameObject()->SetActive(true);
    EXPECT_EQ(wallet->CounterCount(), 2u);
    EXPECT_EQ(Shown(second), "150");

    Engine::Object::DestroyImmediate(first->gameObject());
    wallet->AddCoins(1);
    EXPECT_EQ(wallet->CounterCount(), 1u);
    EXPECT_EQ(Shown(second), "151");
}

// The game scene's counter shows the wallet's balance.
TEST_F(CoinCounters, GameSceneCounterShowsTheBalance) {
    StartRace(0, 1);
    ASSERT_FALSE(HasFatalFailure());
    // The counters on screen (the chest room's joins the wallet when its screen opens).
    auto counters = Engine::FindObjectsOfType<CurrencyCounterBehaviour>();
    ASSERT_FALSE(counters.empty());
    // The counter comes before the wallet in the scene: it finds it at its next look.
    Engine::EngineLoop::RunFrames(10);
    EXPECT_EQ(CoinsController::Instance()->CounterCount(), counters.size());
    CoinsController::Instance()->AddCoins(1234);
    Engine::EngineLoop::RunFrames(1);
    for (auto* counter : counters) EXPECT_EQ(Shown(counter), "1234") << counter->gameObject()->name();
}

}  // namespace
