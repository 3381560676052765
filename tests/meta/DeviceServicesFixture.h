/*
 * Runs a chosen set of services inside a test, with app restarts that keep the stored data. SetUp
 * only registers types and points the resources at the content folder; a test must call Start
 * before it uses the registry, store or clock. Start ends the run before it, opens the preference
 * store, builds the registry and steps frames until its services are initialized. Stop undoes this
 * and nulls the pointers, so they must be read again after each Start.
 */
#pragma once
// One run of the app per Start: the engine on the simulated clock (starting at `utc` when given),
// the logger, the local store in a temporary folder that outlives the runs, the recording
// analytics hub and any extra services. Stop ends the run; the next Start is the next run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/scene/Template.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "game/GameTypes.h"
#include "meta/MetaTypes.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/fakes/RecordingAnalyticsHub.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/game/GameSceneTypes.h"

namespace Tests {

class DeviceServices : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = Engine::TypeRegistry::Main();
        RegisterGameSceneTypes(registry);
        Fakes::RecordingAnalyticsHub::Register(registry);
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::ClearCache();
    }
    void TearDown() override { Stop(); }

    // The asserts end only Start itself, not the calling test, so a caller should check
    // HasFatalFailure before it uses store.
    void Start(std::vector<std::string> extraServices = {},
               std::optional<std::chrono::system_clock::time_point> utc = std::nullopt) {
        Stop();
        Zarvex::Services::ServicesManagerEvents::Clear();
        // Succeeds when the folder already exists, so a second Start opens the files the first one
        // left.
        std::filesystem::create_directories(folder.Path() / "store");
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(folder.Path() / "store"),
                  Engine::PreferenceStore::OpenStatus::Ok);
        std::vector<std::string> services = {"Zarvex.Logging.ZarLogger", "Zarvex.DataCacheNS.DataCacheLocal",
                                             Zarvex::Ports::IAnalyticsHub::ServiceTypeName};
        for (auto& name : extraServices) services.push_back(std::move(name));
        clock = utc ? std::make_shared<Engine::SimulatedClockSource>(
                          Engine::SimulatedClockSource::DefaultFrameStepNanoseconds, *utc)
                    : std::make_shared<Engine::SimulatedClockSource>();
        registry = StartRegistryScene(std::move(services), clock);
        // Set before the checks below, so that a start that fails them is still shut down by Stop.
        _running = true;
        ASSERT_TRUE(registry);
        // The limit of 600 frames turns a service that never finishes into a failed test instead
        // of an endless loop.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return registry->IsInitialized(); }, 600));
        store = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
        ASSERT_TRUE(store);
    }
    // Does nothing when no run is open, so Start and TearDown can call it freely, even after a
    // test has called it.
    void Stop() {
        if (!_running) return;
        _running = false;
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Engine::PreferenceStore::CloseInstance();
        // Loaded assets may hold services of the run that ended.
        Engine::Resources::ClearCache();
        Engine::Template::ClearCache();
        registry = nullptr;
        store = nullptr;
    }

    // Null before Start and after Stop, and also when the registered hub is of another type.
    Fakes::RecordingAnalyticsHub* Analytics() const {
        return registry ? dynamic_cast<Fakes::RecordingAnalyticsHub*>(
                              Zarvex::Ports::ServicePort::Get<Zarvex::Ports::IAnalyticsHub>(*registry, true))
                        : nullptr;
    }
    // The events of that name sent in this run.
    std::vector<Fakes::RecordingAnalyticsHub::Sent> Sent(const std::string& name) const {
        // Holds copies, so the result stays usable after Stop; with no run open it is empty.
        std::vector<Fakes::RecordingAnalyticsHub::Sent> found;
        if (auto* hub = Analytics())
            for (const auto& e : hub->sent)
                if (e.name == name) found.push_back(e);
        return found;
    }
    TestSupport::LogTranscript log;
    TempFolder folder;
    // Stop leaves this set, unlike registry and store; the next Start replaces it.
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    Zarvex::Services::ServicesManager* registry = nullptr;
    Zarvex::DataCacheNS::DataCacheLocal* store = nullptr;

private:
    bool _running = false;
};

}  // namespace Tests
