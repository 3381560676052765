#pragma once
// The shop tests' world: the game scene started over a real store file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/EngineLoop.h"
#include "foundation/FoundationExecutorTypes.h"
#include "meta/shop/SubShopController.h"
#include "platform/Browser.h"
#include "tests/fakes/RecordingAnalyticsHub.h"
#include "tests/game/FlowFixture.h"

namespace Tests {

inline constexpr const char* Hub = Zarvex::Ports::IAnalyticsHub::ServiceTypeName;
inline constexpr const char* ShopAds = Game::Ports::IAdsService::ServiceTypeName;

// The game scene with its shop, over a store file in the test's folder that outlives a restart.
class Shop : public FlowWorld {
protected:
    void SetUp() override {
        FlowWorld::SetUp();
        Zarvex::RegisterFoundationExecutorTypes();  // the delayed unlocks run on the executor
        Fakes::RecordingAnalyticsHub::Register(Engine::TypeRegistry::Main());
    }
    void TearDown() override {
        Platform::Browser::SetLauncher(nullptr);
        FlowWorld::TearDown();
    }
    // Starts the scene; `before` writes stored values first, as an earlier run would have.
    void Start(const std::function<void(Zarvex::DataCacheNS::DataCacheLocal&)>& before = {},
               const std::function<void(Engine::OrderedJson&)>& edit = {}) {
        StartRace(1, 7, {"Zarvex.Executor.MainThreadExecutor", Hub, ShopAds},
                  [&](Engine::OrderedJson& document) {
                      if (before) before(*store);
                      if (edit) edit(document);
                  });
        shop = Zarvex::Shop::SubShopController::Instance();
        ASSERT_TRUE(shop);
    }
    // The same store file read by a new engine run.
    void Restart() {
        FlowWorld::TearDown();
        FlowWorld::SetUp();
        Start();
    }
    Fakes::RecordingAnalyticsHub* Analytics() {
        return dynamic_cast<Fakes::RecordingAnalyticsHub*>(
            Zarvex::Ports::ServicePort::Get<Zarvex::Ports::IAnalyticsHub>(
                *Zarvex::Services::ServicesManager::Instance()));
    }
    std::string Selected(const char* category) {
        Zarvex::Shop::ShopItem* item = shop->ShopController::GetSelectedItem(std::string_view(category));
        return item ? item->id : "<none>";
    }
    void RunSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f) + 2; ++frame)
            Engine::EngineLoop::RunFrame();
    }

    Zarvex::Shop::SubShopController* shop = nullptr;
};

}  // namespace Tests
