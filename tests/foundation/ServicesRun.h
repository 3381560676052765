#pragma once
// A run of the engine with a registry over a given service list, on the simulated clock, with
// the shipped content plus an overlay folder a test can write settings assets into.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "engine/reflection/Resources.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/foundation/TestServices.h"

namespace Tests {

inline const std::string ExecutorName = "Zarvex.Executor.MainThreadExecutor";
inline const std::string GameTimerName = "Zarvex.Time.GameTimer";
inline const std::string ApplicationIdName = "Zarvex.ApplicationId.ApplicationIdService";
inline const std::string SharedDataName = "Zarvex.Sharing.SharedData";

class ServicesRun : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestServiceTypes();
        Zarvex::RegisterFoundationExecutorTypes();
        Zarvex::Services::ServicesManagerEvents::Clear();
        overlay = std::filesystem::temp_directory_path() /
                  ("travor-exec-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(overlay);
        std::filesystem::create_directories(overlay);
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::SetOverlayRoot(overlay);
        Engine::Resources::ClearCache();
    }
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::ClearCache();
        std::filesystem::remove_all(overlay);
    }

    // Starts the engine; the registry creates and starts the services during the first scene's load.
    void Start(std::vector<std::string> services) {
        clock = std::make_shared<Engine::SimulatedClockSource>();
        registry = StartRegistryScene(std::move(services), clock);
        ASSERT_NE(registry, nullptr);
    }

    template <class T>
    T* Service() {
        return registry->GetService<T>();
    }

    // Moves the real-time counter to `seconds` (frames then keep their usual step).
    void AdvanceTo(double seconds) {
        double now = Engine::Time::realtimeSinceStartup();
        ASSERT_GE(seconds, now);
        clock->Advance(std::chrono::nanoseconds(std::llround((seconds - now) * 1e9)));
    }

    // Writes a settings asset (resource path without ".json") into the overlay.
    void WriteAsset(const std::string& resourcePath, const std::string& json) {
        auto file = overlay / (resourcePath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        Engine::Resources::ClearCache();
    }
    // Hides a shipped asset behind an empty content root.
    void WithoutContent() {
        Engine::Resources::SetContentRoot(overlay / "no-content");
        Engine::Resources::ClearCache();
    }

    TestSupport::LogTranscript log;
    Zarvex::Services::ServicesManager* registry = nullptr;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    std::filesystem::path overlay;
};

}  // namespace Tests
