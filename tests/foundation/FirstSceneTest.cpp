#include <gtest/gtest.h>

#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SimulatedClockSource.h"
#include "foundation/FirstScene.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/shell/ShellLog.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/TestServices.h"

using namespace Zarvex;

namespace {

// The shipped content: 600 frames of the first scene start the registry and write nothing
// that the shipped log settings do not let through.
TEST(FirstScene, ShippedContentStartsTheRegistryQuietly) {
    Tests::RegisterTestServiceTypes();
    Services::ServicesManagerEvents::Clear();
    Engine::Resources::ClearCache();
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    auto shipped = Logging::ZarLoggerSettings::TryLoad();
    ASSERT_TRUE(shipped.has_value());
    Logging::ZarLogger::SetSettings(*shipped);
    Shell::ShellLog::SetConsoleTagEnablerObject(nullptr);

    TestSupport::LogTranscript log;
    Engine::SceneManager::ClearSceneList();
    Engine::SceneManager::RegisterScene(0, "First", [](Engine::Scene& scene) { AddFirstSceneContents(scene); });
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    Engine::EngineLoop::RunFrames(600);

    auto* registry = Services::ServicesManager::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->IsInitialized());
    EXPECT_NE(registry->GetService<Logging::ZarLogger>(), nullptr);
    // The shipped floor is ERROR and every console tag is off.
    Logging::ZarLog::Warning("Probe", "dropped");
    Shell::ShellLog::Log(Shell::LogSource::Shop, "dropped");
    Logging::ZarLog::Error("Probe", "kept");
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"error: [Probe] kept"}));

    Engine::EngineLoop::Shutdown();
    Engine::SceneManager::ClearSceneList();
    Shell::ShellLog::SetConsoleTagEnablerObject(nullptr);
    Logging::ZarLogger::SetSettings(Logging::ZarLoggerSettings());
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
    EXPECT_EQ(log.Take(), (std::vector<std::string>{std::string("error: ") + Logging::ZarLoggerSettings::MissingSettingsLine}));
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
}

}  // namespace
