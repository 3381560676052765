/*
 * These tests cover the notifications that a stored log entry can set off. When a drain stores an
 * entry whose type is switched on, the view takes a toast from its pool, or makes one, and flashes
 * a vignette; both then move frame by frame on real time. The settings supply the default switch
 * for each type, and NotificationCommands replaces it with values from the preference store and
 * writes them back.
 */
#include "engine/ui/CanvasGroup.h"
#include "ingame_editor/console/NotificationCommands.h"
#include "ingame_editor/console/NotificationSettings.h"
#include "tests/ingame_editor/ConsoleFixture.h"

namespace EditorTests {
namespace {

using Zarvex::IngameEditor::Console::NotificationCommands;
using Zarvex::IngameEditor::Console::NotificationSettings;

// Reads the defaults of a fresh settings object for the types 0 to 4 and for the unknown type 9.
TEST(NotificationDefaults, ANewRecordFlashesErrorsExceptionsAndWarningsOnADevice) {
    NotificationSettings settings;
    struct Case {
        int type;
        bool device, editor;
        float toast;
    };
    // The columns are type, on device, in editor and toast time in milliseconds. Types 0 and 4
    // flash in both places, 2 only on a device, 1 and 3 in neither. An unknown type gives a
    // switched-off setting with time 0 rather than an error.
    for (const Case& c : {Case{0, true, true, 2000}, Case{1, false, false, 2000}, Case{2, true, false, 2000},
                          Case{3, false, false, 2000}, Case{4, true, true, 2000}, Case{9, false, false, 0}}) {
        EXPECT_EQ(settings.GetSettings(c.type).enabledOnDevice, c.device) << c.type;
        EXPECT_EQ(settings.GetSettings(c.type).enabledOnEditor, c.editor) << c.type;
        EXPECT_EQ(settings.GetSettings(c.type).messageOnScreenTime, c.toast) << c.type;
    }
    // 235 / 255, the green part of the warning yellow.
    EXPECT_FLOAT_EQ(settings.GetSettings(2).color.g, 0.9215686f);
}

class LogNotifications : public ConsoleFixture {
protected:
    // Reaches through the console, so it may be used only after StartConsole.
    NotificationView& View() { return *console->templateRefs.notificationView; }
    float Alpha() { return View()._vignetteCanvasGroup->alpha; }
};

// Follows one toast through its two seconds and checks the state at 0.5, 1 and 2 seconds.
TEST_F(LogNotifications, AToastRisesOnRealTimeWhileTheGameIsPausedAndTheVignetteFades) {
    StartConsole();
    // 0.125 s has an exact binary value, so 8 frames add up to exactly one second without rounding
    // error.
    clock->SetFrameStepSeconds(0.125);
    Engine::Time::SetTimeScale(0.0f);
    console->HandleLog("broken", "", 0);
    // The drain stores and flashes it; the toast and the vignette move from the next frame on.
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return console->Logs().size() == 1; }, 20));
    ASSERT_EQ(View().MadeCount(), 1);
    auto* toast = Engine::FindObjectOfType<NotificationText>(true);
    ASSERT_NE(toast, nullptr);
    // Measures the rise from the toast's own starting position, so the result does not depend on
    // where the toast was placed.
    auto y = [&] {
        return dynamic_cast<Engine::RectTransform*>(toast->transform())->anchoredPosition().y -
               toast->OriginalAnchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(toast->_canvasGroup->alpha, 1.0f);
    EXPECT_EQ(toast->_textField->text(), "broken");
    EXPECT_EQ(toast->_textField->color, (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // 4 * 0.125 = 0.5 s: the vignette fades evenly over one second and is half gone.
    Engine::EngineLoop::RunFrames(4);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    // At 1 s the vignette is gone and the view switches itself off, while the toast has risen by
    // 100 and is still under way.
    Engine::EngineLoop::RunFrames(4);
    EXPECT_NEAR(y(), 100.0f, 1e-3f);
    EXPECT_NEAR(Alpha(), 0.0f, 1e-6f);
    EXPECT_FALSE(View().enabled());
    // At 2 s, which is the default of 2000 ms, the toast is invisible, disabled and back in the
    // pool.
    Engine::EngineLoop::RunFrames(8);
    EXPECT_FLOAT_EQ(toast->_canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(toast->enabled());
    EXPECT_EQ(View().PoolCount(), 1);
    Engine::Time::SetTimeScale(1.0f);
}

// The three errors need toasts at the same moment, so none can be reused and three are made. After
// 2.5 s, past the 2 s of a toast, all are free again.
TEST_F(LogNotifications, ThreeErrorsInOneDrainTakeThreeToastsThatAllReturnToThePool) {
    StartConsole();
    for (int i = 0; i < 3; ++i) console->HandleLog("e" + std::to_string(i), "", 4);
    console->HandleLog("plain", "", 3);  // plain logs do not flash
    Drain();
    EXPECT_EQ(View().MadeCount(), 3);
    RunSeconds(2.5);
    EXPECT_EQ(View().PoolCount(), 3);
}

TEST_F(LogNotifications, AStoredSwitchGovernsFromStartUpAndSaveWritesAllFive) {
    // Has to be stored before StartConsole, because the switch must already hold for the first
    // entries.
    Engine::PreferenceStore::Instance()->SetInt(NotificationCommands::WARNING_PREFERENCE_KEY, 0);
    StartConsole();
    auto* commands = Engine::GameObject::Create("Commands")->AddComponent<NotificationCommands>();
    EXPECT_FALSE(commands->warningEnabled);
    EXPECT_TRUE(commands->errorEnabled);  // absent key: the settings' value
    console->HandleLog("careful", "", 2);
    Drain();
    EXPECT_EQ(View().MadeCount(), 0);

    // Changing the fields is followed by Save, which stores all the switches, including the ones
    // left untouched.
    commands->warningEnabled = true;
    commands->logEnabled = true;
    commands->Save();
    auto* prefs = Engine::PreferenceStore::Instance();
    // The fallback -1 tells a missing key from a stored 0. The assert switch was never touched and
    // still has to be written as 0.
    EXPECT_EQ(prefs->GetInt(NotificationCommands::WARNING_PREFERENCE_KEY, -1), 1);
    EXPECT_EQ(prefs->GetInt(NotificationCommands::LOG_PREFERENCE_KEY, -1), 1);
    EXPECT_EQ(prefs->GetInt(NotificationCommands::ASSERT_PREFERENCE_KEY, -1), 0);
    EXPECT_EQ(prefs->GetInt(NotificationCommands::EXCEPTION_PREFERENCE_KEY, -1), 1);
    EXPECT_EQ(prefs->GetInt(NotificationCommands::ERROR_PREFERENCE_KEY, -1), 1);
    // The saved switch works without a restart: the same kind of entry made no toast before and
    // makes the first one now.
    console->HandleLog("careful again", "", 2);
    Drain();
    EXPECT_EQ(View().MadeCount(), 1);
}

}  // namespace
}  // namespace EditorTests
