/*
 * Gives console tests a running editor whose LogSystem is wired by hand. StartConsole brings up
 * the services, starts the editor, removes the console that came with its canvas and builds a new
 * one under a bare root. The template helpers create the UI objects that the new console refers
 * to. Tests then move the simulated clock with RunSeconds or Drain to let the console work, and
 * must have called StartConsole before Drain, which reads its delay from the console.
 */
#pragma once
// A log console on a small canvas of its own (counters, filter input, popups, notification
// view, detail rows), over the editor fixture's engine on the simulated clock.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/FoundationExecutorTypes.h"
#include "ingame_editor/console/LogSystem.h"
#include "ingame_editor/console/LogTemplate.h"
#include "ingame_editor/console/NotificationText.h"
#include "ingame_editor/console/NotificationView.h"
#include "platform/Clipboard.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/ingame_editor/EditorFixture.h"

namespace EditorTests {

using Zarvex::IngameEditor::Console::LogEntry;
using Zarvex::IngameEditor::Console::LogSystem;
using Zarvex::IngameEditor::Console::LogTemplate;
using Zarvex::IngameEditor::Console::NotificationText;
using Zarvex::IngameEditor::Console::NotificationView;

// The object is created with a RectTransform and T is added to it afterwards. A null parent leaves
// it at the root of the scene.
template <class T>
T* UiPart(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->AddComponent<T>();
}

// Inactive unless asked, which suits popups that start hidden. The containers for detail rows and
// toasts pass true, because children of an inactive object would not show.
inline Engine::GameObject* UiNode(const std::string& name, Engine::Transform* parent, bool active = false) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->SetActive(active);
    return go;
}

// A detail row as the console makes them: the shipped row template (background, type icon,
// description and index).
inline LogTemplate* MakeRow(Engine::RectTransform* parent) {
    return Zarvex::IngameEditor::EditorTemplate::Load("InGameEditor/LogDetailRow")
        .InstantiateComponent<LogTemplate>(parent);
}

class ConsoleFixture : public EditorFixture {
protected:
    // The editor fixture's run, with the application id service too when asked.
    void StartConsole(bool withApplicationId = true) {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.DataCacheNS.DataCacheLocal"};
        if (withApplicationId) {
            // The types are registered first so that the service names added below can be resolved
            // when the scene starts.
            Zarvex::RegisterFoundationExecutorTypes();
            settings->registeredServices.push_back("Zarvex.ApplicationId.ApplicationIdService");
            settings->registeredServices.push_back("Zarvex.Sharing.SharedData");
        }
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Tests::StartRegistryScene(settings, clock);
        // Allows at most 600 frames, which is 10 s at 60 a second. On a timeout the ASSERT returns
        // from StartConsole only, so the calling test goes on with console still null.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil(
            [] { return Zarvex::Services::ServicesManager::Instance()->IsInitialized(); }, 600));
        InGameEditor::OnGameStartStatic();
        Engine::EngineLoop::RunFrames(2);
        // These tests drive a console of their own: the canvas's shipped one goes.
        if (LogSystem* shipped = LogSystem::GetInstance()) Engine::Object::Destroy(shipped->gameObject());
        // Lets a frame pass between destroying the shipped console and adding the new one, so that
        // the two do not overlap.
        Engine::EngineLoop::RunFrames(1);
        Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Console");
        Engine::Transform* t = root->transform();
        // The references are filled in after the component is added, so no frame may run until
        // they are complete.
        console = root->AddComponent<LogSystem>();
        auto& refs = console->templateRefs;
        refs.filterText = UiPart<Engine::InputField>("Filter", t);
        refs.resetFilterText = UiPart<Engine::Image>("ResetFilter", t);
        refs.playPauseImage = UiPart<Engine::Image>("PlayPause", t);
        // The sprites get only a name, which is enough for a test to tell which one an image
        // shows.
        refs.playSprite.name = "play";
        refs.pauseSprite.name = "pause";
        refs.versionBuildInfo = UiPart<Engine::Text>("Version", t);
        refs.detailedLogType = UiPart<Engine::Image>("DetailType", t);
        refs.infoLogsAsset.name = "info";
        refs.warningLogsAsset.name = "warning";
        refs.errorLogsAsset.name = "error";
        refs.infoLogs = UiPart<Engine::Image>("InfoButton", t);
        refs.infoLogsSprite = UiPart<Engine::Image>("InfoIcon", t);
        refs.infoLogsCount = UiPart<Engine::Text>("InfoCount", t);
        refs.warningLogs = UiPart<Engine::Image>("WarningButton", t);
        refs.warningLogsSprite = UiPart<Engine::Image>("WarningIcon", t);
        refs.warningLogsCount = UiPart<Engine::Text>("WarningCount", t);
        refs.errorLogs = UiPart<Engine::Image>("ErrorButton", t);
        refs.errorLogsSprite = UiPart<Engine::Image>("ErrorIcon", t);
        refs.errorLogsCount = UiPart<Engine::Text>("ErrorCount", t);
        refs.validationPopupRequest = UiNode("ShareRequest", t);
        refs.validationPopup = UiNode("ShareResult", t);
        refs.customShare = UiPart<Engine::InputField>("CustomShare", t);
        refs.textPopupStatus = UiPart<Engine::Text>("PopupStatus", t);
        refs.textPopup = UiPart<Engine::Text>("PopupText", t);
        refs.statusImage = UiPart<Engine::Image>("StatusImage", t);
        refs.successImage.name = "success";
        refs.failureImage.name = "failure";
        refs.clearLogsRequest = UiNode("ClearRequest", t);
        refs.shareButton = UiPart<Engine::Button>("Share", t);
        refs.yesButton = UiPart<Engine::Button>("Yes", t);
        refs.noButton = UiPart<Engine::Button>("No", t);
        refs.copyTextPopup = UiNode("Copied", t);

        // The vignette group sits on the view's own object with its image as a child, while the
        // toasts get a container beside the view, directly under the console root.
        NotificationView* view = UiPart<NotificationView>("Notifications", t);
        view->_vignetteCanvasGroup = view->gameObject()->AddComponent<Engine::CanvasGroup>();
        view->_vignetteImage = UiPart<Engine::Image>("Vignette", view->transform());
        // The cast succeeds because UiNode creates its objects with a RectTransform. With a plain
        // transform it would give null.
        view->_textContainer = dynamic_cast<Engine::RectTransform*>(UiNode("Toasts", t, true)->transform());
        view->_notificationTextTemplate =
            Zarvex::IngameEditor::EditorTemplate::Load("InGameEditor/NotificationText");
        refs.notificationView = view;

        console->consoleRefs.logDetailContent =
            dynamic_cast<Engine::RectTransform*>(UiNode("DetailContent", t, true)->transform());
        console->consoleRefs.logDetail =
            Zarvex::IngameEditor::EditorTemplate::Load("InGameEditor/LogDetailRow");
        // This is the first frame the new console runs, now with its references set.
        Engine::EngineLoop::RunFrames(1);
        // Clipboard content outlives a single console, so it is emptied to make sure that text
        // found later was copied during the test.
        Platform::Clipboard::Clear();
    }

    // Real seconds pass on the simulated clock, frame by frame.
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.02 s gives 1.2 + 0.5 = 1.7, so one frame
        // runs. Less than half a frame runs none.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        Engine::EngineLoop::RunFrames(frames);
    }
    // One drain period and one more frame.
    void Drain() { RunSeconds(console->GetRoutineDelay() + 0.05); }

    // A missing label gives "?", so a comparison with a number fails readably instead of following
    // a null reference.
    std::string Count(const Engine::Ref<Engine::Text>& label) const { return label ? label->text() : "?"; }

    // Null until StartConsole sets it. The console's game object owns the component, so tests must
    // not delete it.
    LogSystem* console = nullptr;
};

}  // namespace EditorTests
