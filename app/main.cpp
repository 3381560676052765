#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/LogLevelFilter.h"
#include "app/Options.h"
#include "engine/Application.h"
#include "engine/BuildList.h"
#include "engine/DataFolder.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/EngineTypes.h"
#include "engine/IWindow.h"
#include "engine/PreferenceStore.h"
#include "engine/RealClockSource.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SimulatedClockSource.h"
#include "engine/SystemInfo.h"
#include "engine/ThreadPool.h"
#include "engine/TypeRegistry.h"
#include "foundation/FoundationTypes.h"
#include "foundation/batching/BatchingTypes.h"
#include "foundation/dates/DateTypes.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/logging/ZarLogger.h"
#include "playerdata/backend/BackendTypes.h"
#include "playerdata/store/DataCacheLocalDateStore.h"
#include "playerdata/store/PlayerDataStoreTypes.h"

namespace {

// The desktop window comes with the renderer; until then every run is headless.
std::unique_ptr<Engine::IWindow> CreateWindowIfPossible(bool headless) {
    if (headless) return nullptr;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return nullptr;
    return nullptr;
}

void RegisterTypes() {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Main();
    Engine::RegisterEngineTypes(registry);
    Zarvex::RegisterFoundationTypes(registry);
    Zarvex::RegisterBatchingTypes(registry);
    Zarvex::Dates::RegisterDateTypes(registry);
    Zarvex::RegisterPlayerDataStoreTypes(registry);
    Zarvex::RegisterBackendTypes(registry);
}

void RegisterScenes() {
    // The scenes come from content: Scenes/BuildList.json by build index, the first one
    // ("Start") holding the service registry and its settings.
    Engine::BuildList::RegisterScenes();
    // The log settings load through the resources loader, which is main-thread only: take them
    // before the first scene starts the services, so no worker's first line loads them.
    Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::BeforeFirstSceneLoad,
                                      [] { Zarvex::Logging::ZarLogger::Settings(); });
    // Once the first scene has started the registry, the date package keeps its values in the
    // local store and records the install date.
    Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::AfterFirstSceneLoad, [] {
        Zarvex::DataCacheNS::DataCacheLocalDateStore::Install();
        Zarvex::Dates::DateUtilities::TriggerSetInstallDate();
    });
}

// Content comes from the build's content/ folder unless TRAVOR_CONTENT_DIR names another.
std::string ContentRoot() {
    const char* fromEnv = std::getenv("TRAVOR_CONTENT_DIR");
    if (fromEnv && *fromEnv) return fromEnv;
    return TRAVOR_CONTENT_DIR;
}

// The store commits each frame's changes at its end and syncs to disk at every focus loss;
// the quit sequence loses focus first, so a quit is synced too.
void AttachPreferenceStore() {
    Engine::EngineLoop::AddHook(Engine::EngineLoop::Phase::EndOfFrame, [] {
        if (auto* store = Engine::PreferenceStore::Instance()) store->CommitFrame();
    });
    Engine::Application::AddFocusListener([](bool hasFocus) {
        if (hasFocus) return;
        if (auto* store = Engine::PreferenceStore::Instance()) store->Save();
    });
}

}  // namespace

int main(int argc, char** argv) {
    Engine::MarkMainThread();
    std::vector<std::string> args(argv + 1, argv + argc);
    TravorRace::ParseResult parsed = TravorRace::ParseOptions(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "travor-race: %s\n%s\n", parsed.error.c_str(), TravorRace::Usage().c_str());
        return 2;
    }
    const TravorRace::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s\n", TravorRace::Usage().c_str());
        return 0;
    }

    Engine::Application::SetLogLevel(options.logLevel);
    TravorRace::ApplyLogLevel(options.logLevel);

    std::string dataDir = options.dataDir.empty() ? TravorRace::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                                  : options.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "travor-race: no data folder: set HOME or pass --data-dir\n");
        return 1;
    }
    std::string error;
    if (!Engine::DataFolder::Ensure(dataDir, error)) {
        std::fprintf(stderr, "travor-race: cannot use the data folder: %s\n", error.c_str());
        return 1;
    }
    if (Engine::PreferenceStore::OpenInstance(dataDir, &error) != Engine::PreferenceStore::OpenStatus::Ok) {
        std::fprintf(stderr, "travor-race: %s\n", error.c_str());
        return 1;
    }
    Engine::SystemInfo::Init(dataDir);
    Engine::Application::SetPersistentDataPath(dataDir);
    Engine::Application::SetResourcesPath(options.resourcesDir);
    Engine::Resources::SetContentRoot(ContentRoot());
    if (!options.resourcesDir.empty()) Engine::Resources::SetOverlayRoot(options.resourcesDir);

    std::unique_ptr<Engine::IWindow> window = CreateWindowIfPossible(options.headless);
    Engine::Application::SetHeadless(window == nullptr);
    Engine::EngineLoop::SetWindow(window.get());

    Engine::Application::InstallSignalHandlers();
    RegisterTypes();
    RegisterScenes();
    std::shared_ptr<Engine::IClockSource> clock;
    if (options.simClock) {
        clock = std::make_shared<Engine::SimulatedClockSource>();
    } else {
        clock = std::make_shared<Engine::RealClockSource>();
    }
    Engine::EngineLoop::Initialize(clock);
    AttachPreferenceStore();

    Engine::EngineLoop::RunLimits limits;
    if (options.frames) limits.maxFrames = *options.frames;
    if (options.seconds) limits.maxSeconds = *options.seconds;
    Engine::EngineLoop::Run(limits);

    Engine::EngineLoop::SetWindow(nullptr);
    Engine::ThreadPool::Shutdown();
    Engine::PreferenceStore::CloseInstance();
    return 0;
}
