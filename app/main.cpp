#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "ads/applovin/ApplovinTypes.h"
#include "analytics/AnalyticsStandInTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "app/Autoplay.h"
#include "app/LogLevelFilter.h"
#include "app/Options.h"
#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/IWindow.h"
#include "engine/core/RealClockSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/ThreadPool.h"
#include "engine/physics/LayerSettings.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/DesktopWindow.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/EngineTypes.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/batching/BatchingTypes.h"
#include "foundation/dates/DateTypes.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/settings/SettingsTypes.h"
#include "game/GameTypes.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/IngameEditorTypes.h"
#include "meta/MetaTypes.h"
#include "platform/LocalNotifications.h"
#include "playerdata/backend/BackendTypes.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/segmentation/SegmentationScene.h"
#include "playerdata/segmentation/SegmentationTypes.h"
#include "playerdata/store/DataCacheLocalBatchStore.h"
#include "playerdata/store/DataCacheLocalDateStore.h"
#include "playerdata/store/PlayerDataStoreTypes.h"

namespace {

// A window when a display is there and --headless is not given; otherwise (or when the window
// cannot be had) the run is headless.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

std::unique_ptr<Engine::DesktopWindow> CreateWindowIfPossible(const TravorRace::Options& options) {
    if (options.headless) return nullptr;
    if (!HasDisplay()) {
        Engine::Debug::Log("travor-race: no display, running headless");
        return nullptr;
    }
    std::string error;
    auto window = Engine::DesktopWindow::Open(Engine::WindowOptions{}, &error);
    if (!window) {
        Engine::Debug::LogWarning("travor-race: no window (" + error + "), running headless");
        return nullptr;
    }
    if (!options.screenshotPath.empty())
        window->ScreenshotAt(static_cast<int>(std::min<std::int64_t>(options.screenshotFrame, 1 << 30)),
                             options.screenshotPath);
    return window;
}

// The project's layer configuration (names and collision matrix) from its settings asset.
void ConfigureLayers() {
    Engine::LayerSettings::ApplyFromResources();
}

// The engine's 3D, physics and animation types that scenes and templates name, bases first.
void RegisterTypes() {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Main();
    Engine::RegisterEngineTypes(registry);
    Engine::RegisterEngineComponentTypes(registry);
    Engine::RegisterUiTypes(registry);
    Zarvex::RegisterFoundationTypes(registry);
    Zarvex::RegisterFoundationExecutorTypes(registry);
    Zarvex::Settings::RegisterSettingsTypes(registry);
    Zarvex::RegisterBatchingTypes(registry);
    Zarvex::Dates::RegisterDateTypes(registry);
    Zarvex::RegisterPlayerDataStoreTypes(registry);
    Zarvex::RegisterBackendTypes(registry);
    Zarvex::RegisterAnalyticsTypes(registry);
    Zarvex::RegisterAnalyticsStandInTypes(registry);
    Zarvex::RegisterSegmentationTypes(registry);
    Zarvex::RegisterConsentTypes(registry);
    Game::RegisterGameTypes(registry);
    Zarvex::RegisterMetaTypes(registry);
    Zarvex::RegisterAdsTypes(registry);
    // The mediation bridge is the ads service's one provider: the first one registered.
    Zarvex::RegisterApplovinTypes(registry);
    Zarvex::IngameEditor::RegisterIngameEditorTypes(registry);
}

void RegisterScenes() {
    // The scenes come from content: Scenes/BuildList.json by build index, the first one
    // ("Start") holding the service registry and its settings.
    Engine::BuildList::RegisterScenes();
    // The log settings load through the resources loader, which is main-thread only: take them
    // before the first scene starts the services, so no worker's first line loads them.
    Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::BeforeFirstSceneLoad,
                                      [] { Zarvex::Logging::ZarLogger::Settings(); });
    // The first scene's camera and light come from Scenes/Start.json; its A/B component is a
    // system type built in code before the file.
    Engine::SceneManager::RegisterScene(0, "Start", [](Engine::Scene& scene) {
        // The A/B component is in the scene before the registry looks for it.
        Zarvex::AddSegmentationSceneContents(scene);
        Engine::SceneFile::Load(Engine::SceneFile::ScenePath("Start"), scene);
    });
    // Once the first scene has started the registry, the date package keeps its values in the
    // local store and records the install date.
    Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::AfterFirstSceneLoad, [] {
        Zarvex::DataCacheNS::DataCacheLocalDateStore::Install();
        Zarvex::Dates::DateUtilities::TriggerSetInstallDate();
    });
    Zarvex::AddStaffCheckLoadHook();
    // Batchers keep their batches in the registry's local store, looked up when each is made.
    Zarvex::DataCacheNS::DataCacheLocalBatchStore::Install();
    // The staff editor starts once the first scene is up; for everyone else it does nothing.
    Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::AfterFirstSceneLoad,
                                      [] { Zarvex::IngameEditor::InGameEditor::OnGameStartStatic(); });
}

// TRAVOR_CONTENT_DIR, else content next to the (installed) program, else the source tree's.
std::string ContentRoot() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return TravorRace::FindContentRoot(std::getenv("TRAVOR_CONTENT_DIR"),
                                       error ? std::string() : program.parent_path().string(),
                                       TRAVOR_CONTENT_DIR);
}

// Empty when the content holds the scene list and the first scene's file; else what is missing.
std::string ContentProblem(const std::string& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return "no content folder at " + root;
    if (!std::filesystem::is_regular_file(Engine::BuildList::Path(), ec))
        return "the content has no scene list " + Engine::BuildList::Path().string();
    std::filesystem::path first = Engine::SceneFile::ScenePath("Start");
    if (!std::filesystem::is_regular_file(first, ec))
        return "the content has no first scene " + first.string();
    return {};
}

// Empty when the screenshot can be written where asked; else why not.
std::string ScreenshotProblem(const std::string& path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return "cannot write the screenshot " + path + ": there is no folder " + parent.string();
    if (std::filesystem::is_directory(path, ec))
        return "cannot write the screenshot " + path + ": it is a folder";
    return {};
}

// The engine commits each frame's changes at its end; every focus loss also syncs them to
// disk, and the quit sequence loses focus first, so a quit is synced too.
void AttachPreferenceStore() {
    Engine::Application::AddFocusListener([](bool hasFocus) {
        if (hasFocus) return;
        if (auto* store = Engine::PreferenceStore::Instance()) store->Save();
    });
}

}  // namespace

int main(int argc, char** argv) {
    Engine::MarkMainThread();
    // The engine names the program only as told: the window title, the data folder's lock message.
    Engine::Application::SetProductName("Travor Race");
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

    Engine::Resources::SetContentRoot(ContentRoot());
    if (std::string problem = ContentProblem(ContentRoot()); !problem.empty()) {
        std::fprintf(stderr, "travor-race: %s\n", problem.c_str());
        return 1;
    }
    if (!options.screenshotPath.empty()) {
        std::string problem = ScreenshotProblem(options.screenshotPath);
        if (problem.empty() && !HasDisplay())
            problem = "no display, so no window and no screenshot can be taken";
        if (!problem.empty()) {
            std::fprintf(stderr, "travor-race: %s\n", problem.c_str());
            return 1;
        }
    }

    std::string dataDir = options.dataDir.empty()
                              ? TravorRace::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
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
    if (!options.resourcesDir.empty()) Engine::Resources::SetOverlayRoot(options.resourcesDir);

    std::unique_ptr<Engine::DesktopWindow> window = CreateWindowIfPossible(options);
    if (!window && !options.screenshotPath.empty()) {
        std::fprintf(stderr, "travor-race: no window, so no screenshot can be taken\n");
        Engine::PreferenceStore::CloseInstance();
        return 1;
    }
    Engine::Application::SetHeadless(window == nullptr);
    Platform::LocalNotifications::SetLaunchedFromNotification(options.launchedFromNotification);
    Engine::EngineLoop::SetWindow(window.get());

    Engine::Application::InstallSignalHandlers();
    RegisterTypes();
    ConfigureLayers();
    RegisterScenes();
    std::shared_ptr<Engine::IClockSource> clock;
    if (options.simClock) {
        clock = std::make_shared<Engine::SimulatedClockSource>();
    } else {
        clock = std::make_shared<Engine::RealClockSource>();
    }
    Engine::EngineLoop::Initialize(clock);
    AttachPreferenceStore();
    if (options.autoplay) TravorRace::Autoplay::Start(options.seed);

    Engine::EngineLoop::RunLimits limits;
    if (options.frames) limits.maxFrames = *options.frames;
    if (options.seconds) limits.maxSeconds = *options.seconds;
    std::int64_t frames = Engine::EngineLoop::Run(limits);
    TravorRace::Autoplay::Stop();

    int status = 0;
    if (window && !options.screenshotPath.empty()) {
        std::optional<bool> written = window->ScreenshotWritten();
        if (!written) {
            std::fprintf(stderr,
                         "travor-race: the run ended after %lld frames, before the screenshot's frame %lld\n",
                         static_cast<long long>(frames), static_cast<long long>(options.screenshotFrame));
            status = 1;
        } else if (!*written) {
            std::fprintf(stderr, "travor-race: could not write the screenshot %s\n",
                         options.screenshotPath.c_str());
            status = 1;
        }
    }
    Engine::EngineLoop::SetWindow(nullptr);
    window.reset();
    Engine::EngineLoop::StopThreads();
    Engine::PreferenceStore::CloseInstance();
    return status;
}
