/*
 * Provides the base for analytics tests that launch the program one or more times within a test.
 * SetUp registers the service types, opens the preference store and points the resources at an
 * overlay folder whose config names the recording provider. A test then calls Launch, or StartRun
 * followed by StartServices when it has to act in between, sends something, calls Deliver and
 * reads the recorder. EndRun closes a launch and reopens the store, so the next launch finds what
 * the last one saved. The registry pointer and the clock belong to the current launch and are set
 * by StartRun.
 */
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsCenter.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/SessionUtilities.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/tasks/TasksExtensions.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/OverlayFolders.h"
#include "tests/fakes/RecordingAnalyticsProvider.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"

// Launches of the program over the real registry, on the simulated clock, with a real
// preference store in a temporary folder (reopened by each launch) and the recording provider
// as the one analytics destination.
class AnalyticsFixture : public ::testing::Test, protected OverlayFolders {
protected:
    using Clock = std::chrono::system_clock;
    using Record = RecordingAnalyticsProvider::Record;
    // 2024-03-01 10:00:00 UTC.
    static inline const Clock::time_point T0 = Clock::time_point(std::chrono::milliseconds(1709287200000));

    // Each call builds a new list, so a test can append its own service without touching the
    // others. The entries are type names, so an added service must be registered under the same
    // text.
    static std::vector<std::string> HubServices() {
        return {"Zarvex.Logging.ZarLogger",
                "Zarvex.Executor.MainThreadExecutor",
                "Zarvex.Time.GameTimer",
                "Zarvex.DataCacheNS.DataCacheLocal",
                "Zarvex.Sharing.SharedData",
                "Zarvex.Identity.IdentityManager",
                "Zarvex.GDPR.ConsentStorage",
                "Zarvex.Analytics.AnalyticsCenter",
                "Zarvex.Analytics.SessionUtilities"};
    }

    // Types are registered and the store and resource roots set before any launch, which depends
    // on them. The analytics config is written last, and a derived fixture can replace it
    // afterwards, as long as it does so before launching.
    void SetUp() override {
        auto& types = Engine::TypeRegistry::Main();
        Zarvex::RegisterFoundationTypes(types);
        Zarvex::RegisterFoundationExecutorTypes(types);
        Zarvex::RegisterPlayerDataStoreTypes(types);
        Zarvex::RegisterConsentTypes(types);
        Zarvex::RegisterAnalyticsTypes(types);
        RecordingAnalyticsProvider::Install();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Zarvex::Dates::DateUtilities::Reset();
        std::filesystem::create_directories(DataFolder());
        std::filesystem::create_directories(OverlayFolder());
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(DataFolder()),
                  Engine::PreferenceStore::OpenStatus::Ok);
        // Without this, an asset cached by an earlier test could be served in place of this test's
        // overlay.
        Engine::Resources::ClearCache();
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::SetOverlayRoot(OverlayFolder());
        WriteOverlay("Analytics/AnalyticsConfig.json", RecordingAnalyticsProvider::ConfigJson());
    }
    void TearDown() override {
        // The engine stops first and the store closes last, so whatever runs during shutdown still
        // finds an open store.
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
        Engine::PreferenceStore::CloseInstance();
    }

    // One launch: the first scene holds the registry; the start-up hook has run when it returns.
    void StartRun(std::vector<std::string> services = HubServices(), Clock::time_point utc = T0) {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = std::move(services);
        // With this off, the scene comes up while the services wait. The day milestone test uses
        // the gap to fill in a service's lists before its start.
        settings->initializeServicesOnAwake = false;
        clock = std::make_shared<Engine::SimulatedClockSource>(
            Engine::SimulatedClockSource::DefaultFrameStepNanoseconds, utc);
        Tests::StartRegistryScene(settings, clock);
        registry = Zarvex::Services::ServicesManager::Instance();
    }
    // Starts the registry's services (held back by StartRun so a test can send first).
    bool StartServices() {
        // Returns false without a registry or when 3600 frames pass without the registry
        // finishing, so a stuck start fails instead of hanging. A service that answers FAILURE
        // does not make it false; its status has to be checked separately.
        if (!registry) return false;
        // The task is not awaited here; the frames run below carry it to its end.
        Zarvex::Tasks::TasksExtensions::HandleBackgroundException(registry->InitServices());
        return Engine::EngineLoop::RunFramesUntil([&] { return registry->IsInitialized(); }, 60 * 60);
    }
    bool Launch(std::vector<std::string> services = HubServices()) {
        StartRun(std::move(services));
        return StartServices();
    }
    void EndRun() {
        // Service pointers obtained during this launch must not be used after this call. A failed
        // assertion below leaves only this helper, not the calling test.
        Engine::EngineLoop::Shutdown();
        registry = nullptr;
        Engine::PreferenceStore::CloseInstance();
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(DataFolder()),
                  Engine::PreferenceStore::OpenStatus::Ok);
    }

    template <class T>
    T* Service() {
        // The initialized check is skipped so that a test can reach a service between StartRun and
        // StartServices. The result is null when no launch is running.
        return registry ? registry->GetService<T>(/*skipInitializedCheck=*/true) : nullptr;
    }
    RecordingAnalyticsProvider* Recorder() { return RecordingAnalyticsProvider::Current(); }
    // Runs frames until everything sent so far has reached the recorder.
    bool Deliver() {
        // All the conditions must hold in the same frame: the center's queue is open, nothing is
        // queued or waiting there, and the recorder's own queue is empty. The recorder is looked
        // up anew each frame, so one that appears during the start is picked up. Gives up with
        // false after 3600 frames.
        return Engine::EngineLoop::RunFramesUntil(
            [&] {
                auto* recorder = Recorder();
                return recorder && Zarvex::Analytics::AnalyticsCenter::IsQueueOpen() &&
                       Zarvex::Analytics::AnalyticsCenter::QueuedCount() == 0 &&
                       Zarvex::Analytics::AnalyticsCenter::WaitingCount() == 0 &&
                       recorder->QueuedCount() == 0;
            },
            60 * 60);
    }
    // The delivered events without the hub's focus events, unless asked.
    std::vector<std::string> EventNames(bool withFocus = false) {
        std::vector<std::string> names;
        if (!Recorder()) return names;
        for (const auto& name : Recorder()->EventNames())
            if (withFocus || (name != "gain_focus" && name != "lose_focus")) names.push_back(name);
        return names;
    }
    static std::string Text(const Record& record, const std::string& key) {
        const std::any* value = record.Parameters.Find(key);
        if (!value) return "<none>";
        if (auto* text = std::any_cast<std::string>(value)) return *text;
        if (auto* number = std::any_cast<std::int32_t>(value)) return std::to_string(*number);
        if (auto* real = std::any_cast<float>(value)) return std::to_string(*real);
        if (auto* flag = std::any_cast<bool>(value)) return *flag ? "true" : "false";
        return "<other>";
    }
    static std::vector<std::string> Keys(const Record& record) {
        std::vector<std::string> keys;
        for (const auto& entry : record.Parameters) keys.push_back(entry.first);
        return keys;
    }
    // Out of focus for `seconds` of real time, then back.
    void AwayFor(double seconds) {
        Engine::Application::SetFocus(false);
        // A frame runs between the loss of focus and the clock jump so that the loss is handled at
        // the earlier time. Otherwise the time away would not lie between the two focus changes.
        Engine::EngineLoop::RunFrame();
        clock->AdvanceSeconds(seconds);
        Engine::Application::SetFocus(true);
        Engine::EngineLoop::RunFrame();
    }

    // Needs an open store, which is the case from SetUp to TearDown, also after EndRun since that
    // reopens it.
    static Engine::PreferenceStore& Prefs() { return *Engine::PreferenceStore::Instance(); }
    // Counts matching lines, not matches: a line holding the fragment twice counts once. The log
    // spans all launches of a test unless the test empties it with Take.
    int CountLines(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : log.Lines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    TestSupport::LogTranscript log;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    // Not owned: it points at the running registry and is null before StartRun and after EndRun.
    Zarvex::Services::ServicesManager* registry = nullptr;
};
