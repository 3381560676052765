#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "ads/AdsTypes.h"
#include "ads/applovin/ApplovinTypes.h"
#include "analytics/AnalyticsStandInTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/reflection/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/EngineTypes.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "foundation/FirstScene.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/batching/BatchingTypes.h"
#include "foundation/dates/DateTypes.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/settings/SettingsTypes.h"
#include "foundation/shell/ShellLog.h"
#include "game/GameTypes.h"
#include "meta/MetaTypes.h"
#include "playerdata/backend/BackendTypes.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/segmentation/SegmentationTypes.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/TestServices.h"

using namespace Zarvex;

namespace {

// The shipped content: the build list's first scene (Scenes/Start.json) holds the registry
// with its settings asset; every service the shipped list names is a registered type, and 600
// frames start them all, offline (each outside address answers a refused connection), writing
// nothing below the shipped log floor. Every type is registered first, so the run is the same
// whatever other tests of the process registered before.
TEST(FirstScene, ShippedContentStartsTheRegistryQuietly) {
    Tests::RegisterTestServiceTypes();
    Engine::TypeRegistry& types = Engine::TypeRegistry::Main();
    Engine::RegisterEngineTypes(types);
    RegisterFoundationTypes(types);
    RegisterFoundationExecutorTypes(types);
    Settings::RegisterSettingsTypes(types);
    RegisterBatchingTypes(types);
    Dates::RegisterDateTypes(types);
    RegisterPlayerDataStoreTypes(types);
    RegisterBackendTypes(types);
    RegisterAnalyticsTypes(types);
    RegisterAnalyticsStandInTypes(types);
    RegisterSegmentationTypes(types);
    RegisterConsentTypes(types);
    // The first scene also holds the game's persist component and the meta-game's splash.
    Game::RegisterGameTypes(types);
    RegisterMetaTypes(types);
    // The ads service ends the shipped list, over the mediation bridge.
    RegisterAdsTypes(types);
    RegisterApplovinTypes(types);
    Services::ServicesManagerEvents::Clear();
    Engine::Resources::ClearCache();
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    auto listed = Engine::Resources::Load<Services::ServicesManagerSettings>(
        Services::ServicesManagerSettings::PATH_IN_RESOURCES);
    ASSERT_NE(listed, nullptr);
    for (const auto& name : listed->registeredServices) EXPECT_NE(types.Find(name), nullptr) << name;

    // A player's data folder where the consent pop-up was answered; outside peers refuse.
    TempFolder data;
    ASSERT_EQ(Engine::PreferenceStore::OpenInstance(data.Path() / "data"),
              Engine::PreferenceStore::OpenStatus::Ok);
    Engine::PreferenceStore::Instance()->SetInt(GDPR::ConsentStorage::FIRST_DISPLAY_INSTALL, 1);
    Engine::SystemInfo::Init(data.Path() / "data");
    std::filesystem::create_directories(data.Path() / "overlay/OnlineTime");
    std::ofstream(data.Path() / "overlay/OnlineTime/OnlineTimeServiceSettings.json")
        << R"({"onlineCheckUrl": ")" << Fakes::FakeHttpServer::ClosedUrl() << R"("})";
    // The race game's trusted clock too: no request leaves the machine.
    std::filesystem::create_directories(data.Path() / "overlay/Clock");
    std::ofstream(data.Path() / "overlay/Clock/ClockSettings.json")
        << R"({"_url": ")" << Fakes::FakeHttpServer::ClosedUrl() << R"("})";
    Engine::Resources::SetOverlayRoot(data.Path() / "overlay");

    auto shipped = Logging::ZarLoggerSettings::TryLoad();
    ASSERT_TRUE(shipped.has_value());
    Logging::ZarLogger::SetSettings(*shipped);
    Shell::ShellLog::SetConsoleTagEnablerObject(nullptr);

    TestSupport::LogTranscript log;
    Engine::SceneManager::ClearSceneList();
    ASSERT_EQ(Engine::BuildList::RegisterScenes(), 2);  // the first scene and the game scene
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    // Refused connections answer in real time while frames race ahead: a millisecond per frame.
    for (int frame = 0; frame < 600; ++frame) {
        auto* started = Services::ServicesManager::Instance();
        if (started && started->IsInitialized()) break;
        Engine::EngineLoop::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    auto* registry = Services::ServicesManager::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->IsInitialized());
    for (const auto& entry : registry->Services())
        EXPECT_NE(entry->status, Services::ServiceStatus::IN_PROGRESS) << entry->type->Name();
    EXPECT_EQ(registry->gameObject()->name(), "ServicesManager");
    // Kept across scene loads from the first scene on.
    EXPECT_EQ(registry->gameObject()->scene(), &Engine::SceneManager::DontDestroyOnLoadScene());
    // The registry holds the asset Resources loaded for the settings path, not a default one.
    EXPECT_EQ(registry->Settings().get(), listed.get());
    EXPECT_NE(registry->GetService<Logging::ZarLogger>(), nullptr);
    // The offline start's failures are errors; nothing below the floor got through. The trusted
    // clock, the race game's save migration, the mediation bridge, the analytics client's token
    // warning and the splash screen (its skip when a slow start lets its time run out) write their
    // lines straight to the engine log.
    for (const auto& line : log.Take())
        EXPECT_TRUE(line.starts_with("error: ") || line.starts_with("exception: ") ||
                    line.starts_with("info: [Clock] ") || line.starts_with("info: [DATA CONVERTER] ") ||
                    line.starts_with("info: [ApplovinMAX] ") ||
                    line.starts_with("warning: GetAccessToken failed : ") || line == "info: SkipScene")
            << line;
    // The shipped floor is ERROR and every console tag is off.
    Logging::ZarLog::Warning("Probe", "dropped");
    Shell::ShellLog::Log(Shell::LogSource::Shop, "dropped");
    Logging::ZarLog::Error("Probe", "kept");
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"error: [Probe] kept"}));

    Engine::EngineLoop::Shutdown();
    Engine::SceneManager::ClearSceneList();
    Shell::ShellLog::SetConsoleTagEnablerObject(nullptr);
    Logging::ZarLogger::SetSettings(Logging::ZarLoggerSettings());
    Engine::Resources::SetOverlayRoot({});
    Engine::Resources::ClearCache();
    Engine::PreferenceStore::CloseInstance();
}

// A scene file of our own: the registry, named by the settings asset's path, finds the
// scene-component service that the same file places on another object instead of making one.
TEST(FirstScene, ContentSceneRegistryFindsTheServicesItsSceneHolds) {
    Tests::RegisterTestServiceTypes();
    Services::ServicesManagerEvents::Clear();
    TempFolder content;
    auto write = [&](const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((content.Path() / relative).parent_path());
        std::ofstream(content.Path() / relative) << text;
    };
    write("Resources/ServicesManager/ServicesManagerSettings.json",
          R"({"registeredServices": ["Tests.SceneService", "Tests.InstantService"]})");
    write("Scenes/BuildList.json", R"({"scenes": ["Start"]})");
    write("Scenes/Start.json", R"({"objects": [
      {"name": "ServicesManager", "components": [{"type": "Zarvex.Services.ServicesManager",
        "fields": {"_settings": {"asset": "ServicesManager/ServicesManagerSettings"}}}]},
      {"name": "Hud", "components": [{"type": "Tests.SceneService"}]}]})");
    Engine::Resources::ClearCache();
    Engine::Resources::SetContentRoot(content.Path());
    Engine::SceneManager::ClearSceneList();
    ASSERT_EQ(Engine::BuildList::RegisterScenes(), 1);
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    Engine::EngineLoop::RunFrames(10);

    auto* registry = Services::ServicesManager::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->IsInitialized());
    auto placed = Engine::FindObjectsOfType<Tests::SceneService>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->gameObject()->name(), "Hud");
    EXPECT_EQ(registry->GetService<Tests::SceneService>(), placed[0]);
    EXPECT_NE(registry->GetService<Tests::InstantService>(), nullptr);

    Engine::EngineLoop::Shutdown();
    Engine::SceneManager::ClearSceneList();
    Engine::Resources::ClearCache();
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
}

// Tests that build the first scene in code get what Scenes/Start.json holds.
TEST(FirstScene, CodeFormBuildsWhatTheStartSceneHolds) {
    Tests::RegisterTestServiceTypes();
    Engine::Resources::ClearCache();
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    auto describe = [](Engine::Scene& scene) {
        std::vector<std::string> parts;
        for (Engine::GameObject* root : scene.GetRootGameObjects()) {
            // The scene's camera, light and canvas are the engine's, not the foundation's part;
            // the splash screen is the meta-game's and the save migration the race game's.
            if (root->GetComponent<Engine::Camera>() || root->GetComponent<Engine::Light>() ||
                root->GetComponent<Engine::Canvas>() || root->name() == "ZarvexSplashscreen" ||
                root->name() == "DataConverter")
                continue;
            parts.push_back(root->name());
            for (Engine::Component* component : root->GetAllComponents())
                if (auto* registry = dynamic_cast<Services::ServicesManager*>(component))
                    parts.push_back(registry->Settings()
                                        ? "settings " +
                                              std::to_string(registry->Settings()->registeredServices.size())
                                        : "no settings");
        }
        return parts;
    };
    Engine::Scene& fromCode = Engine::SceneManager::CreateScene("FromCode");
    AddFirstSceneContents(fromCode);
    Engine::Scene& fromFile = Engine::SceneManager::CreateScene("FromFile");
    ASSERT_TRUE(Engine::SceneFile::Load(Engine::SceneFile::ScenePath("Start"), fromFile));
    EXPECT_EQ(describe(fromCode), describe(fromFile));
    // The registry holds the shipped list of services.
    std::ifstream shipped(std::string(TRAVOR_CONTENT_DIR) +
                          "/Resources/ServicesManager/ServicesManagerSettings.json");
    const auto listed = nlohmann::ordered_json::parse(shipped)["registeredServices"].size();
    EXPECT_EQ(describe(fromFile),
              (std::vector<std::string>{"ServicesManager", "settings " + std::to_string(listed)}));
    Engine::EngineLoop::Shutdown();
    Engine::Resources::ClearCache();
}

// Settings assets come through the resources loader: a broken or missing logger asset gives
// the default instance and the missing-asset line.
TEST(FirstScene, MissingLoggerSettingsFallBackToTheDefaultInstance) {
    Tests::RegisterTestServiceTypes();
    Engine::Resources::ClearCache();
    Engine::Resources::SetContentRoot("/nonexistent-content-root");
    TestSupport::LogTranscript log;
    Logging::ZarLoggerSettings settings = Logging::ZarLoggerSettings::GetSettings();
    EXPECT_EQ(static_cast<int>(settings.productionOverrideLevel), 4);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{std::string("error: ") +
                                                    Logging::ZarLoggerSettings::MissingSettingsLine}));
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
}

}  // namespace
