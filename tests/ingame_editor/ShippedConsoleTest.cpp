// The console as the shipped canvas template builds it: wired parts, bound buttons, the list,
// counters and toasts, with nothing set up by the test.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "ingame_editor/console/CellScript.h"
#include "ingame_editor/console/ConsoleColors.h"
#include "ingame_editor/console/DropdownHandler.h"
#include "ingame_editor/console/LogSystem.h"
#include "ingame_editor/console/LogTemplate.h"
#include "ingame_editor/console/NotificationText.h"
#include "ingame_editor/console/NotificationView.h"
#include "ingame_editor/console/RecyclableScroller.h"
#include "platform/Clipboard.h"
#include "tests/ingame_editor/EditorFixture.h"

namespace EditorTests {
namespace {

using Zarvex::IngameEditor::Console::CellScript;
using Zarvex::IngameEditor::Console::DropdownHandler;
using Zarvex::IngameEditor::Console::LogSystem;
using Zarvex::IngameEditor::Console::NotificationText;
using Zarvex::IngameEditor::Console::RecyclableScroller;
namespace ConsoleColors = Zarvex::IngameEditor::Console::ConsoleColors;

// Holds the helpers for working the console as a user would: wait for lines to arrive, read a
// counter, press a button, find the newest row. Start is left to the tests, since one of them must
// write its settings file first.
class ShippedConsole : public EditorFixture {
protected:
    // New lines reach the list on a timed routine, so a test has to wait one delay plus a 0.05 s
    // margin. The sum is turned into frames at 60 per second, and the 0.5 rounds to the nearest
    // frame: a delay of 0.5 s gives 0.55 * 60 = 33 frames.
    void Drain(LogSystem& console) {
        Engine::EngineLoop::RunFrames(static_cast<int>((console.GetRoutineDelay() + 0.05f) * 60.0f + 0.5f));
    }
    // A missing label reads as -1 both before and after a line is logged. The expected count is
    // then -1 + 1 = 0, so the comparison fails instead of passing by accident.
    static int Count(const Engine::Ref<Engine::Text>& label) { return label ? std::stoi(label->text()) : -1; }
    // Fires the button's event directly, without a pointer, so layout and overlap play no part. It
    // accepts any component on the button's object, and a null from a failed Find is reported
    // here. The ASSERTs leave just this function, and the test carries on.
    static void Click(Engine::Component* part) {
        ASSERT_NE(part, nullptr);
        auto* button = part->gameObject()->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << part->gameObject()->name();
        button->onClick.Invoke();
    }
    // The shown cell of the newest shown entry.
    static CellScript* NewestCell(RecyclableScroller& scroller) {
        // Entries are listed oldest first, so the last index is the newest. The empty list is
        // turned away first, as its last index would be -1. The result can still be null when the
        // cell is not of the expected type.
        auto* list = scroller.recyclingList.Get();
        if (!list || scroller.GetItemCount() == 0) return nullptr;
        return dynamic_cast<CellScript*>(list->CellForIndex(scroller.GetItemCount() - 1));
    }
};

TEST_F(ShippedConsole, TheEditorCanvasHoldsAWiredConsoleThatListsAndCountsNewLines) {
    Start();
    LogSystem* console = LogSystem::GetInstance();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->gameObject()->transform()->parent(), Canvas().transform());
    const auto& refs = console->templateRefs;
    // Checks the wiring of the template in one go; a failure here means that at least one of these
    // references is empty.
    EXPECT_TRUE(refs.filterText && refs.resetFilterText && refs.playPauseImage && refs.versionBuildInfo &&
                refs.detailedLogType && refs.infoLogs && refs.infoLogsSprite && refs.infoLogsCount &&
                refs.warningLogs && refs.warningLogsSprite && refs.warningLogsCount && refs.errorLogs &&
                refs.errorLogsSprite && refs.errorLogsCount && refs.validationPopupRequest &&
                refs.validationPopup && refs.customShare && refs.textPopupStatus && refs.textPopup &&
                refs.statusImage && refs.clearLogsRequest && refs.shareButton && refs.yesButton &&
                refs.noButton && refs.copyTextPopup && refs.notificationView);
    ASSERT_TRUE(console->consoleRefs.logDetail);
    ASSERT_TRUE(console->consoleRefs.logDetailContent && console->consoleRefs.scrollbar);
    RecyclableScroller* scroller = console->consoleRefs.recyclableScroller.Get();
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(console->IsListening());

    // A fresh install opens on the console.
    Editor().Show();
    EXPECT_TRUE(refs.infoLogsCount->gameObject()->activeInHierarchy());
    EXPECT_TRUE(scroller->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Canvas().editor->activeSelf());
    EXPECT_FALSE(console->GetClosed());

    // Start-up lines are let in first and counted as the baseline, so the checks below compare
    // with `warnings` and `items` and not with fixed numbers.
    Drain(*console);  // whatever start-up logged
    int warnings = Count(refs.warningLogsCount);
    int items = scroller->GetItemCount();
    Engine::Debug::LogWarning("shipped console line");
    Drain(*console);
    Engine::EngineLoop::RunFrames(1);  // the list lays its cells out late in the frame
    EXPECT_EQ(Count(refs.warningLogsCount), warnings + 1);
    ASSERT_EQ(scroller->GetItemCount(), items + 1);
    CellScript* cell = NewestCell(*scroller);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->descriptionLabel->text().find("shipped console line"), std::string::npos);
    EXPECT_EQ(cell->typeLabel->color, ConsoleColors::Warning);
    // Ids count from 0, so the new entry's id equals the number of entries before it: after 4
    // lines the next one is "4".
    EXPECT_EQ(cell->idLabel->text(), std::to_string(items));

    // A click on the row opens its detail view; Copy takes its text, Back closes it.
    Click(cell);
    EXPECT_TRUE(console->IsLogDetail());
    ASSERT_EQ(console->logDetailList.size(), 1u);
    EXPECT_NE(console->logDetailList[0]->description->text().find("shipped console line"), std::string::npos);
    // Copy and Back are reached by name as siblings of the type label, so renaming them in the
    // template breaks this test.
    Click(refs.detailedLogType->transform()->parent()->Find("Copy"));
    EXPECT_NE(Platform::Clipboard::GetText().find("shipped console line"), std::string::npos);
    Click(refs.detailedLogType->transform()->parent()->Find("Back"));
    EXPECT_FALSE(console->IsLogDetail());

    // The warning button hides warnings; the list follows.
    Click(refs.warningLogs.Get());
    EXPECT_FALSE(console->IsSelected(2));
    EXPECT_EQ(refs.warningLogsSprite->color, ConsoleColors::IconOff);
    // All warnings go, not just the new one. With 6 earlier entries of which 2 are warnings, the
    // list holds 7, hides 3 and shows 4.
    EXPECT_EQ(scroller->GetItemCount(), items + 1 - (warnings + 1));
    Click(refs.warningLogs.Get());
    // The second click brings the full count back, so filtering hides entries without dropping
    // them.
    EXPECT_EQ(scroller->GetItemCount(), items + 1);

    // Pause holds new lines back; resume lets them in.
    Click(refs.playPauseImage.Get());
    Engine::Debug::Log("held back");
    // Waiting a full delay while paused shows that the line is held back and not merely late.
    Drain(*console);
    EXPECT_EQ(scroller->GetItemCount(), items + 1);
    Click(refs.playPauseImage.Get());
    Drain(*console);
    // The line logged during the pause arrives now; it was kept, not lost.
    EXPECT_EQ(scroller->GetItemCount(), items + 2);

    // Share asks for a destination; clear asks first, then empties the list and the counters.
    Click(refs.shareButton.Get());
    EXPECT_TRUE(refs.validationPopupRequest->activeSelf());
    EXPECT_NE(DropdownHandler::GetInstance(), nullptr);  // the destination picker woke with it
    Click(refs.noButton.Get());
    EXPECT_FALSE(refs.validationPopupRequest->activeSelf());
    // Its confirmation starts the file flow; with no chat settings shipped it ends in the failure popup.
    Click(refs.shareButton.Get());
    Click(refs.validationPopupRequest->transform()->Find("Yes"));
    // The share flow needs frames to run before its result popup appears.
    Engine::EngineLoop::RunFrames(2);
    ASSERT_NE(refs.validationPopup.Get(), nullptr);
    EXPECT_TRUE(refs.validationPopup->activeSelf());
    EXPECT_NE(refs.textPopup->text().find("no chat service settings"), std::string::npos)
        << refs.textPopup->text();
    // Put away by hand, so the clear request that follows starts with no popup open.
    refs.validationPopup->SetActive(false);
    Click(refs.clearLogsRequest->transform()->parent()->Find("Toolbar/Clear"));
    // An ASSERT, since confirming a request that never opened would make the checks below
    // meaningless.
    ASSERT_TRUE(refs.clearLogsRequest->activeSelf());
    Click(refs.clearLogsRequest->transform()->Find("Yes"));
    EXPECT_FALSE(refs.clearLogsRequest->activeSelf());
    // Read without a Drain: clearing takes effect within the click itself, for the list and the
    // counter alike.
    EXPECT_EQ(scroller->GetItemCount(), 0);
    EXPECT_EQ(refs.warningLogsCount->text(), "0");
    Editor().Hide();
    EXPECT_TRUE(console->GetClosed());
}

TEST_F(ShippedConsole, AnErrorFlashesAToastFromTheShippedTemplateWithThePanelClosed) {
    Start();
    LogSystem* console = LogSystem::GetInstance();
    ASSERT_NE(console, nullptr);
    // The editor was never shown in this test, so the toast has to appear without the console
    // panel being open.
    Engine::Debug::LogError("shipped toast line");
    Drain(*console);
    bool shown = false;
    // Finding the toast object is not enough, as a faded one could still exist. It counts as shown
    // when its canvas group has an alpha above 0.
    for (NotificationText* toast : Engine::FindObjectsOfType<NotificationText>(true))
        if (toast->_textField && toast->_textField->text().find("shipped toast line") != std::string::npos)
            shown = toast->_canvasGroup && toast->_canvasGroup->alpha > 0.0f;
    EXPECT_TRUE(shown);
    EXPECT_GE(console->templateRefs.notificationView->MadeCount(), 1);
}

TEST_F(ShippedConsole, TheSettingsAssetSetsTheNotificationLooksAndKeepsTheRestOfTheTable) {
    // Starts from the shipped settings and replaces the single `_error` entry, so the other
    // settings stay as delivered. The changed copy goes into the overlay directory before Start,
    // where it is picked up in place of the shipped one.
    std::ifstream shipped(std::string(TRAVOR_CONTENT_DIR) + "/Resources/InGameEditor/InGameEditor.json");
    Engine::OrderedJson settings = Engine::OrderedJson::parse(shipped);
    settings["notificationSettings"]["_error"] = {{"enabledOnDevice", false}, {"messageOnScreenTime", 500.0}};
    // An output stream does not create missing directories, so without this the file would
    // silently not be written.
    std::filesystem::create_directories(overlay.Path() / "InGameEditor");
    std::ofstream(overlay.Path() / "InGameEditor" / "InGameEditor.json") << settings.dump();
    Start();
    const auto& looks = Editor().notificationSettings;
    EXPECT_FALSE(looks._error.enabledOnDevice);
    // 500 differs from the 2000 that the untouched warning entry has below, so it can be told
    // apart from a default.
    EXPECT_FLOAT_EQ(looks._error.messageOnScreenTime, 500.0f);
    EXPECT_TRUE(looks._exception.enabledOnDevice);  // not written: the defaults stay
    EXPECT_FLOAT_EQ(looks._warning.messageOnScreenTime, 2000.0f);

    LogSystem* console = LogSystem::GetInstance();
    ASSERT_NE(console, nullptr);
    Engine::Debug::LogError("quiet error line");
    Drain(*console);
    // Toasts for other lines are allowed; what must not appear is one carrying this error, since
    // its type was disabled above.
    for (NotificationText* toast : Engine::FindObjectsOfType<NotificationText>(true)) {
        if (toast->_textField) {
            EXPECT_EQ(toast->_textField->text().find("quiet error line"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace EditorTests
