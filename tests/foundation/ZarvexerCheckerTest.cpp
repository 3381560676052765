/*
 * Runs the staff check inside a started set of services and looks at its answers, its log lines
 * and the warning object it may leave in the scene that survives loads. Tests of the load-time
 * hook must write or remove assets before starting, because settings are read once per run. Each
 * run ends by removing the hook and the cached templates, so the next one starts from its own
 * content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Template.h"
#include "foundation/zarvexer/IsZarvexerToggle.h"
#include "foundation/zarvexer/ZarvexerChecker.h"
#include "tests/foundation/ServicesRun.h"

using Zarvex::IsZarvexer::IsZarvexerToggle;
using Zarvex::IsZarvexer::ZarvexerChecker;
using Lines = std::vector<std::string>;

namespace {

// Runs with the staff check's load-time hook, as the program adds it; taken back after each run.
class StaffCheck : public Tests::ServicesRun {
protected:
    void StartWithHook() {
        // Added before Start so that it is in place when loading happens. The returned id is
        // needed to remove it.
        hook = Zarvex::AddStaffCheckLoadHook();
        Start({});
    }
    void TearDown() override {
        if (hook) Engine::SceneManager::RemoveLoadHook(hook);
        Engine::Template::ClearCache();
        // Zero means no hook is held, so a second TearDown in the same test does not remove it
        // twice.
        hook = 0;
        ServicesRun::TearDown();
    }
    int hook = 0;
    static bool WarningKept() {
        for (auto* root : Engine::SceneManager::DontDestroyOnLoadScene().GetRootGameObjects())
            if (root->name() == "IsZarvexerAndroidWarning") return true;
        return false;
    }
};

TEST_F(StaffCheck, NobodyIsStaff) {
    Start({});
    for (const char* account : {"", "player-1", "zarvex", "00000000-0000-0000-0000-000000000000"})
        EXPECT_FALSE(ZarvexerChecker::IsZarvexer(account)) << '"' << account << '"';
}

// The shipped settings leave the load-time hook with nothing to do; the desktop build is a
// developer build.
TEST_F(StaffCheck, ShippedSettingsHookDoesNothing) {
    StartWithHook();
    EXPECT_FALSE(WarningKept());
    EXPECT_EQ(ZarvexerChecker::GetInstallSource(), ZarvexerChecker::InstallSource::DEBUG);
    EXPECT_EQ(log.Take(), Lines{});
}

TEST_F(StaffCheck, EnforcedAndroidKeepsTheWarningAcrossLoads) {
    // The shipped template is copied.
    WriteAsset("IsZarvexer/IsZarvexerSettings", R"({"EnforceAndroid": true})");
    StartWithHook();
    EXPECT_TRUE(WarningKept());
    EXPECT_EQ(ZarvexerChecker::GetInstallSource(), ZarvexerChecker::InstallSource::DEBUG);
}

TEST_F(StaffCheck, MissingSettingsOrTemplateWriteTheirErrorLines) {
    WithoutContent();
    StartWithHook();
    EXPECT_EQ(log.Take(), (Lines{std::string("error: ") + ZarvexerChecker::MissingSettingsLine}));
    EXPECT_EQ(ZarvexerChecker::Settings(), nullptr);  // loaded once per run: no second line
    EXPECT_EQ(log.Take(), Lines{});

    // Ends the first run and begins another within one test, since the settings already loaded
    // would otherwise hide the new asset.
    TearDown();
    SetUp();
    log.Take();
    WithoutContent();
    WriteAsset("IsZarvexer/IsZarvexerSettings", R"({"EnforceAndroid": true})");
    StartWithHook();
    EXPECT_FALSE(WarningKept());
    // The template loader reports the missing file first, then the checker reports that it has no
    // template.
    Lines lines = log.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("IsZarvexerAndroidWarning.json' is missing"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1],
              "error: [ZarvexerChecker] Could not find the template IsZarvexer/IsZarvexerAndroidWarning.");
}

TEST_F(StaffCheck, ToggleHidesItsObject) {
    Start({});
    auto* object = Engine::GameObject::Create("StaffOnly");
    object->AddComponent<IsZarvexerToggle>();
    // The test runs no frame in between, so adding the component must itself switch the object
    // off.
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
