/*
 * Runs the playerdata services inside a small but real engine, so a test can go through one or
 * more launches of the program. Control goes from StartRun, which builds the first scene and
 * initializes the engine, to RunUntilStarted, which steps frames until the registry is ready, and
 * then to EndRun, which closes the launch and reopens the store from its folder. Scenes,
 * resources, the preference store and the engine loop are process-wide state, so SetUp prepares
 * them and TearDown puts them back in a fixed order. Overlay resources that a service reads while
 * starting have to be written before StartRun.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AnalyticsCenter.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/record/StringHarmonization.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/segmentation/ABTesting.h"
#include "playerdata/segmentation/AbTestingDataCacheConverter.h"
#include "playerdata/segmentation/SegmentationScene.h"
#include "playerdata/segmentation/SegmentationTypes.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/OverlayFolders.h"
#include "tests/fakes/RecordingAnalyticsProvider.h"
#include "tests/foundation/LogTranscript.h"

// Runs of the program over the real registry: the first scene holds the ABTesting object (from
// content, overlaid from a temporary folder) and the registry; a real preference store in a
// temporary folder that each new run reopens; the simulated clock at a chosen UTC time.
class SegmentationFixture : public ::testing::Test, protected OverlayFolders {
protected:
    using Clock = std::chrono::system_clock;
    // 2024-03-01 10:00:00 UTC.
    static inline const Clock::time_point T0 = Clock::time_point(std::chrono::milliseconds(1709287200000));

    void SetUp() override {
        Zarvex::RegisterFoundationTypes();
        Zarvex::RegisterPlayerDataStoreTypes();
        Zarvex::RegisterAnalyticsTypes();
        Zarvex::RegisterConsentTypes();
        Zarvex::RegisterSegmentationTypes();
        RecordingAnalyticsProvider::Install();
        Zarvex::Services::ServicesManagerEvents::Clear();
        std::filesystem::create_directories(DataFolder());
        std::filesystem::create_directories(OverlayFolder());
        // ASSERT_EQ leaves SetUp at once on failure, so the resource roots are not touched when
        // the store could not be opened.
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(DataFolder()),
                  Engine::PreferenceStore::OpenStatus::Ok);
        // Cached resources would otherwise outlast the change of roots, and a test could see an
        // asset loaded under the previous test's overlay.
        Engine::Resources::ClearCache();
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::SetOverlayRoot(OverlayFolder());
        WriteResource("Analytics/AnalyticsConfig", RecordingAnalyticsProvider::ConfigJson());
    }
    void TearDown() override {
        // The engine goes down while the store and the resource roots are still in place, because
        // objects being destroyed may still use them. The store is closed last for the same
        // reason.
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Zarvex::Abtesting::DataCacheConverter::Reset();
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
        Engine::PreferenceStore::CloseInstance();
    }

    // The path is given without its extension, as in "Analytics/AnalyticsConfig"; the suffix is
    // added here.
    void WriteResource(const std::string& resourcePath, const std::string& json) {
        WriteOverlay(resourcePath + ".json", json);
    }

    // One launch: the first scene, then the registry starting `services` (the logger first).
    void StartRun(const std::vector<std::string>& services, Clock::time_point utc = T0,
                  std::function<void(Zarvex::Abtesting::ABTesting&)> prepare = {}) {
        // Held by shared_ptr because the scene callback below keeps a copy, which has to stay
        // valid after StartRun returns.
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger"};
        for (const auto& s : services) {
            // The hub starts only with the services it reads.
            if (s == Zarvex::Ports::IAnalyticsHub::ServiceTypeName)
                for (const char* dependency :
                     {"Zarvex.Identity.IdentityManager", "Zarvex.GDPR.ConsentStorage",
                      "Zarvex.Analytics.SessionUtilities"})
                    if (std::find(services.begin(), services.end(), dependency) == services.end())
                        settings->registeredServices.push_back(dependency);
            settings->registeredServices.push_back(s);
        }
        Engine::SceneManager::ClearSceneList();
        Engine::SceneManager::RegisterScene(0, "First", [settings, prepare](Engine::Scene& scene) {
            Zarvex::Abtesting::ABTesting* abTesting = Zarvex::AddSegmentationSceneContents(scene);
            // This is the point where a test can change the ABTesting object: it already exists,
            // but the registry that starts the services has not been created yet.
            if (prepare) prepare(*abTesting);
            Engine::GameObject::Create("ServicesManager", &scene)
                ->AddComponent<Zarvex::Services::ServicesManager>(settings);
        });
        // Each launch gets its own clock starting at utc, so a test moves to a later day by
        // passing a later time to its next StartRun.
        clock = std::make_shared<Engine::SimulatedClockSource>(
            Engine::SimulatedClockSource::DefaultFrameStepNanoseconds, utc);
        Engine::EngineLoop::Initialize(clock);
        // Read after Initialize, since the registry component is created by the scene callback.
        // The result may be null, which RunUntilStarted, Service and Deliver check for.
        registry = Zarvex::Services::ServicesManager::Instance();
    }
    // Gives up after 3,600 frames and returns false, so a service that never finishes fails the
    // test and does not hang it.
    bool RunUntilStarted() {
        return registry &&
               Engine::EngineLoop::RunFramesUntil([&] { return registry->IsInitialized(); }, 60 * 60);
    }
    // Ends the launch: the registry goes, the store is saved and opened again from its file.
    void EndRun() {
        Engine::EngineLoop::Shutdown();
        // The component is gone after Shutdown, so the pointer is cleared before a helper can
        // follow it.
        registry = nullptr;
        Engine::PreferenceStore::CloseInstance();
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(DataFolder()),
                  Engine::PreferenceStore::OpenStatus::Ok);
    }

    // The initialized check is skipped so that a test can reach a service while the start is still
    // going on. The result is null before StartRun and after EndRun.
    template <class T>
    T* Service() {
        return registry ? registry->GetService<T>(/*skipInitializedCheck=*/true) : nullptr;
    }
    // The recording destination of this run, null without a hub.
    RecordingAnalyticsProvider* Recorder() { return RecordingAnalyticsProvider::Current(); }
    // Runs frames until the hub has handed on everything sent so far.
    bool Deliver() {
        auto* recorder = Recorder();
        if (!recorder || !registry || !registry->IsInitialized()) return false;
        // An empty queue alone does not prove delivery: events may be waiting elsewhere, the queue
        // may not be open yet, or the recorder may still hold some. The four conditions therefore
        // have to be true at the same moment.
        return Engine::EngineLoop::RunFramesUntil(
            [&] {
                return Zarvex::Analytics::AnalyticsCenter::IsQueueOpen() &&
                       Zarvex::Analytics::AnalyticsCenter::QueuedCount() == 0 &&
                       Zarvex::Analytics::AnalyticsCenter::WaitingCount() == 0 &&
                       recorder->QueuedCount() == 0;
            },
            60 * 60);
    }
    // The events the services sent (the hub's own session and focus events left out), as delivered.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        // An empty result can also mean that delivery did not finish, so a test that expects no
        // events should check Deliver itself as well.
        if (!Deliver()) return names;
        for (const auto& name : Recorder()->EventNames())
            if (name != "session_start" && name != "gain_focus" && name != "lose_focus")
                names.push_back(name);
        return names;
    }
    static std::string Delivered(const std::string& sentName) {
        return Zarvex::Analytics::StringHarmonization::ToLowerSnakeCase(sentName);
    }

    // Drains the main-thread queue (HTTP completions) without moving the clock.
    static bool Pump(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // The deadline uses the steady clock because HTTP replies arrive in real time, while the
        // simulated clock stands still here. The queue is drained and done is asked before the
        // deadline is looked at, so even a limit of zero gives one full attempt.
        auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            Engine::DrainMainThreadQueue();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Take the reference anew after EndRun, which closes the instance and opens another.
    static Engine::PreferenceStore& Prefs() { return *Engine::PreferenceStore::Instance(); }
    int CountLines(const std::string& fragment) const { return log.CountLines(fragment); }
    bool AnyLineHas(const std::string& fragment) const { return log.AnyLineHas(fragment); }

    // One transcript serves all launches of a test; nothing here empties it between them.
    TestSupport::LogTranscript log;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    // Not owned: the object belongs to the scene, and the pointer is meaningful from StartRun to
    // EndRun.
    Zarvex::Services::ServicesManager* registry = nullptr;
};
