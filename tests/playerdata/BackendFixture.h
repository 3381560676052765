/*
 * Gives a test a fresh environment: a temporary folder, a log transcript and a running fake
 * backend come with the fixture object, and SetUp then opens the store and points the content,
 * overlay and login settings at them. A test calls StartRegistry when it wants the services, waits
 * with Pump or PumpUntilDone for HTTP completions, and reads results from the store or the log.
 * Settings have to be written before the engine starts if the services should see them at
 * start-up. TearDown undoes the process-wide state, because the store, resource cache, event lists
 * and seams outlive the fixture object.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "playerdata/backend/BackendSeams.h"
#include "playerdata/backend/BackendTypes.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/fakes/FakeBackend.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"

// The salt of the shipped settings asset; the fake verifies signatures with it.
inline const std::string TestSalt = "$2a$10$0cppR4MUoF82fY6uhMIeCe";

// A real registry (logger, optionally the login), a real preference store in a temporary
// folder, settings overlaid from that folder, the fake backend on loopback, the simulated clock.
class BackendFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Zarvex::RegisterFoundationTypes();
        Zarvex::RegisterFoundationExecutorTypes();
        Zarvex::RegisterPlayerDataStoreTypes();
        Zarvex::RegisterBackendTypes();
        Zarvex::Services::ServicesManagerEvents::Clear();
        std::filesystem::create_directories(folder.Path() / "data");
        std::filesystem::create_directories(folder.Path() / "overlay");
        // Data and overlay are sibling folders, so store files never show up as settings. Both
        // folders must exist before this call and the overlay root below.
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(folder.Path() / "data"),
                  Engine::PreferenceStore::OpenStatus::Ok);
        Engine::Resources::ClearCache();
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::SetOverlayRoot(folder.Path() / "overlay");
        Zarvex::Api::BackendSeams::Reset();
        Zarvex::Api::BackendSeams::SetDeviceIdSource([] { return std::optional<std::string>("device-1"); });
        // The backend is a member and was started by its constructor; its address is needed for
        // the settings written next.
        ASSERT_TRUE(backend.IsRunning());
        WriteLoginSettings(backend.BaseUrl());
    }
    void TearDown() override {
        // The engine goes down first, while the store and the overlay it was started with are
        // still in place; the store is closed last.
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Zarvex::Api::BackendSeams::Reset();
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
        Engine::PreferenceStore::CloseInstance();
    }

    // The text in extra is spliced in right after the address value, so it has to begin with a
    // comma, as in `, "key": 1`. The slash after the address is added here, so baseUrl comes
    // without one.
    void WriteLoginSettings(const std::string& baseUrl, const std::string& extra = "") {
        std::ofstream(folder.Path() / "overlay" / "ZarLoginSettings.json")
            << "{\"_baseUrl\": \"" << baseUrl << "/\"" << extra << "}";
        // The temporary stream above is closed at the end of its statement, so the file is
        // complete before the cache is dropped and the next load reads the new text.
        Engine::Resources::ClearCache();
    }

    // Starts the engine with a registry of the given services (the logger is always first).
    void StartRegistry(std::vector<std::string> services = {}) {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger"};
        for (auto& s : services) settings->registeredServices.push_back(s);
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Tests::StartRegistryScene(settings, clock);
        registry = Zarvex::Services::ServicesManager::Instance();
    }

    // Drains the main-thread queue (HTTP completions) without moving the clock.
    static bool Pump(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // The deadline is in real time, since the simulated clock stands still here. The condition
        // is tested after a drain and before the deadline, so even a zero limit gives one full
        // attempt.
        auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            Engine::DrainMainThreadQueue();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    template <class T>
    static bool PumpUntilDone(const Engine::Task<T>& task) {
        // False means the limit passed with the task still open, so check it before reading the
        // result.
        return Pump([&] { return task.IsCompleted(); });
    }

    static std::string Stored(const char* key) { return Engine::PreferenceStore::Instance()->GetString(key); }
    int CountLines(const std::string& fragment) const { return log.CountLines(fragment); }
    bool AnyLineHas(const std::string& fragment) const { return log.AnyLineHas(fragment); }

    // Members are destroyed in reverse order, so the folder goes last, after the backend and the
    // log.
    TempFolder folder;
    TestSupport::LogTranscript log;
    Fakes::FakeBackend backend{TestSalt};
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    // Not owned, and null until a registry has been started.
    Zarvex::Services::ServicesManager* registry = nullptr;
};
