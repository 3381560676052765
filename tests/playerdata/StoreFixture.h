/*
 * Sets up the engine and an on-disk preference store for tests of the storage code, with time
 * under the test's control. SetUp registers the types, starts the engine on a simulated clock and
 * then opens the store; TearDown lets go of the store before the engine. ReopenStore stands for a
 * restart of the program as far as saved data goes, since the engine and its clock keep running.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"

namespace StoreTests {

// 2024-01-01 00:00:00 UTC.
constexpr std::int64_t kStartUtcMs = 1704067200000;

// The fields cover a string, an integer, a float, a bool and a list, so one record exercises
// several kinds of reflected value.
struct PlayerRecord {
    std::string name;
    std::int32_t level = 0;
    float speed = 0;
    bool vip = false;
    std::vector<std::string> tags;
};

enum class AdKind : std::int32_t { Interstitial = 0, Rewarded = 1 };

inline void RegisterStoreTestTypes() {
    auto& registry = Engine::TypeRegistry::Main();
    Zarvex::RegisterFoundationTypes(registry);
    Zarvex::RegisterPlayerDataStoreTypes(registry);
    // The main registry outlives a single test, so later calls stop here. This one check also
    // guards the enum below, which is registered in the same pass.
    if (registry.Of<PlayerRecord>()) return;
    registry.Class<PlayerRecord>("StoreTests.PlayerRecord")
        .Field("name", &PlayerRecord::name)
        .Field("level", &PlayerRecord::level)
        .Field("speed", &PlayerRecord::speed)
        .Field("vip", &PlayerRecord::vip)
        .Field("tags", &PlayerRecord::tags);
    registry.Enum<AdKind>("StoreTests.AdKind", {{"Interstitial", 0}, {"Rewarded", 1}});
}

// A fresh engine on a simulated clock that starts at kStartUtcMs, and a real preference store
// in a temporary folder; the engine's log is captured.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterStoreTestTypes();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Engine::SceneManager::ClearSceneList();
        clock = std::make_shared<Engine::SimulatedClockSource>(
            Engine::SimulatedClockSource::DefaultFrameStepNanoseconds,
            std::chrono::system_clock::time_point(std::chrono::milliseconds(kStartUtcMs)));
        Engine::EngineLoop::Initialize(clock);
        OpenStore();
    }
    void TearDown() override {
        store.reset();
        Engine::EngineLoop::Shutdown();
        Zarvex::Services::ServicesManagerEvents::Clear();
    }
    void OpenStore() {
        auto opened = Engine::PreferenceStore::Open(folder.Path());
        // A failed assertion returns from OpenStore alone and leaves store null.
        ASSERT_TRUE(opened.Store) << opened.Message;
        store = std::move(opened.Store);
    }
    // Closes and reopens the store file, as a new run of the program would.
    void ReopenStore() {
        // The old store has to be released first; otherwise two objects would have the same folder
        // open.
        store.reset();
        OpenStore();
    }
    // Reads the time through the cache's own function, so expected values match the stamps the
    // code under test takes.
    std::int64_t NowMs() const { return Zarvex::DataCacheNS::DataCacheLocal::GetTimeStamp(); }
    void AdvanceMs(std::int64_t ms) { clock->Advance(std::chrono::milliseconds(ms)); }

    // Declared before store, so the store is destroyed first and the folder is still there at that
    // point.
    TempFolder folder;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    std::unique_ptr<Engine::PreferenceStore> store;
    Engine::LogCapture logs;
};

}  // namespace StoreTests
