// What the packages below the editor offer it: the login settings' override id and token, and
// the online store's staff component.
#include <filesystem>
#include <fstream>

#include "playerdata/backend/BackendTypes.h"
#include "playerdata/backend/ZarLoginSettings.h"
#include "playerdata/store/DataCache.h"
#include "playerdata/store/DataCacheDebug.h"
#include "playerdata/store/DataCacheOnlineConfig.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/ingame_editor/EditorFixture.h"

namespace EditorTests {
namespace {

using Zarvex::DataCacheNS::DataCacheDebug;

class Packages : public EditorFixture {
protected:
    // The config instance is cleared here and again after the base TearDown, so a config set up by
    // one test does not carry over to the next.
    void SetUp() override {
        EditorFixture::SetUp();
        Zarvex::RegisterBackendTypes(Engine::TypeRegistry::Main());
        Zarvex::DataCacheNS::DataCacheOnlineConfig::SetInstance(nullptr);
    }
    void TearDown() override {
        EditorFixture::TearDown();
        Zarvex::DataCacheNS::DataCacheOnlineConfig::SetInstance(nullptr);
    }
    // The online store next to the local one; `config` replaces its content settings.
    void StartWithOnlineStore(const char* config) {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the services start further down.
        std::ofstream(overlay.Path() / "DataCacheOnlineConfig.json") << config;
        // The login starts without asking any server.
        std::ofstream(overlay.Path() / "ZarLoginSettings.json")
            << R"({"_zarvexAuthAtInit": false, "_thirdPartyLoginAtInit": false})";
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.DataCacheNS.DataCacheLocal",
                                        "Zarvex.Identity.IdentityManager", "Zarvex.Login.ZarLogin",
                                        "Zarvex.DataCacheNS.DataCache"};
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Tests::StartRegistryScene(settings, clock);
        // Gives up after 600 frames. A failed ASSERT leaves just this helper, so the calling test
        // still runs on and may report further failures.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil(
            [] { return Zarvex::Services::ServicesManager::Instance()->IsInitialized(); }, 600));
        // The editor's start hook is called by hand once the services are ready; the two frames
        // after it let the start-up work run.
        InGameEditor::OnGameStartStatic();
        Engine::EngineLoop::RunFrames(2);
    }
    // Lets the store start without fetching, so these tests need no server.
    static constexpr const char* OfflineConfig = R"({"fetchOnlineDataAtStart": false})";
};

TEST_F(Packages, TheLoginSettingsListTheirOverrideIdAndToken) {
    // Written before Start, so that the settings already hold the id when the editor lists them.
    std::ofstream(overlay.Path() / "ZarLoginSettings.json") << R"({"_authId": "staff-id", "_authToken": ""})";
    Start();
    auto login = Zarvex::Login::ZarLoginSettings::Load();
    ASSERT_NE(login, nullptr);
    ShowExpanded();
    InGameEditorCell* id = Row("ZarLoginSettings", "ZarLoginSettings", "_authId");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(id->Value()), "staff-id");
    InGameEditorCell* token = Row("ZarLoginSettings", "ZarLoginSettings", "_authToken");
    ASSERT_NE(token, nullptr);
    // The edit goes through the row's widget, and TryOverrideAuth is then asked on the object that
    // Load returned. The typed token coming back shows that the row and the login work on the same
    // settings.
    token->typeSerialization->ChangeValue(std::string("typed-token"));
    std::string authId, authToken;
    // The override is switched on here, because the test needs TryOverrideAuth to succeed and hand
    // out both values.
    login->_overrideAuthentication = true;
    ASSERT_TRUE(login->TryOverrideAuth(authId, authToken));
    EXPECT_EQ(authToken, "typed-token");
    for (const char* method : {"SaveAuthID", "SaveAuthToken"})
        EXPECT_NE(Row("ZarLoginSettings", "ZarLoginSettings", method), nullptr) << method;
}

TEST_F(Packages, TheOnlineStoreAddsItsStaffComponentOnlyForStaff) {
    // Must be set before the services start, as the component is looked for right after start-up.
    Tests::StaffSwitch::Set(false);
    StartWithOnlineStore(OfflineConfig);
    EXPECT_TRUE(Engine::FindObjectsOfType<DataCacheDebug>(true).empty());
    // The store itself did start, so the missing component is due to the staff switch and not to a
    // failed service.
    EXPECT_EQ(
        Zarvex::Services::ServicesManager::Instance()->GetServiceStatus<Zarvex::DataCacheNS::DataCache>(),
        Zarvex::Services::ServiceStatus::SUCCESS);
}

TEST_F(Packages, TheStaffComponentServesTheStartedStoreAndIsListed) {
    StartWithOnlineStore(OfflineConfig);
    auto found = Engine::FindObjectsOfType<DataCacheDebug>(true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name(), "DataCacheDebug");
    EXPECT_NE(found[0]->_dataCache, nullptr);
    // The object sits in the persistent scene, apart from the scene the test started.
    EXPECT_EQ(found[0]->gameObject()->scene()->name(), "DontDestroyOnLoad");

    ShowExpanded();
    InGameEditorCell* row = Row("DataCacheDebug", "DataCacheDebug", "DeleteCurrentAccount");
    ASSERT_NE(row, nullptr);
    // The refusal logged below is the proof that the click on the row reached the component, and
    // that it answers with an error instead of deleting anything.
    row->InvokeMethod();
    Engine::EngineLoop::RunFrames(2);
    EXPECT_EQ(logs.Count(Engine::LogType::Error,
                         "DeleteCurrentAccount - Failed to delete account, you can't do that in production!"),
              1);
}

TEST_F(Packages, TheStaffComponentGoesWhenTheStoreFailsToStart) {
    // Server authority without a player token: the store refuses to start.
    StartWithOnlineStore(R"({"fetchOnlineDataAtStart": true, "authorityType": 1})");
    // The helper has already seen the manager report itself initialized, so a failing store does
    // not hold up the others. The extra frames leave time for the component to be destroyed.
    Engine::EngineLoop::RunFrames(2);
    EXPECT_TRUE(Engine::FindObjectsOfType<DataCacheDebug>(true).empty());
    EXPECT_EQ(logs.Count(Engine::LogType::Warning, "Destroying DataCacheDebug, DataCache failed to init!"),
              1);
}

}  // namespace
}  // namespace EditorTests
