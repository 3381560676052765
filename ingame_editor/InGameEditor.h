#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/settings/SettingsAssetSingleton.h"
#include "ingame_editor/ExposedFieldRepresentation.h"
#include "ingame_editor/ExposedMethodRepresentation.h"
#include "ingame_editor/ExposedPropertyRepresentation.h"
#include "ingame_editor/OpenEditorButtonVariables.h"
#include "ingame_editor/ShowFPS.h"
#include "ingame_editor/TemplateRefs.h"
#include "ingame_editor/console/NotificationSettings.h"

namespace Engine {
class TypeInfo;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor {

class InGameEditorUI;

// The editor's settings asset and its façade: the staff gate, the start-up, the canvas lookup,
// the two views and member discovery over the type registry.
class InGameEditor : public Settings::SettingsAssetSingleton<InGameEditor> {
public:
    static constexpr const char* ResourcesFolderName = "InGameEditor";
    static constexpr const char* FileName = "InGameEditor";
    static constexpr const char* DISPLAY_CONSOLE_BY_DEFAULT_KEY = "displayConsoleByDefault";
    // Class marker of settings-asset types, whose loaded assets the panel lists.
    static constexpr const char* SettingsAssetMarker = "SettingsAsset";

    // Until the settings come from content, a new instance carries the code-built templates.
    InGameEditor();

    TemplateRefs templateRefs;
    OpenEditorButtonVariables openEditorButtonVariables;
    ShowFPS showFPSCounter;
    std::string defaultSlackChannel = "#share-logs";
    // Console hook: the looks of the on-screen log notifications.
    Console::NotificationSettings notificationSettings;
    bool displayConsoleByDefault = false;
    Engine::Ref<InGameEditorUI> _editorCanvas;

    static std::shared_ptr<InGameEditor> Instance();
    static bool HasInstance();
    // Forgets the instance and the canvas (tests, and a fresh run in the same process).
    static void ClearForNewRun();

    static bool IsAvailable();
    static void OnGameStartStatic();
    void OnGameStart();

    InGameEditorUI* EditorCanvas();
    const EditorTemplate& EditorUITemplate() const { return templateRefs.editorUITemplate; }

    void Show();
    void Hide();
    void Switch();
    void UpdatePreferencesView();
    void InvokeMethodPopup(bool active);
    const std::string& DefaultSlackChannel() const { return defaultSlackChannel; }

    void OnInit() override {}
    void SaveInstance() {}
    void SaveAssets() {}

    // Discovery, in the registry's order.
    static std::vector<const Engine::TypeInfo*> FindExposedClasses();
    static std::vector<std::shared_ptr<ExposedFieldRepresentation>> FindExposedFields(
        const Engine::TypeInfo& type);
    static std::vector<std::shared_ptr<ExposedPropertyRepresentation>> FindExposedProperties(
        const Engine::TypeInfo& type);
    static std::vector<std::shared_ptr<ExposedMethodRepresentation>> FindExposedMethods(
        const Engine::TypeInfo& type);
    static bool IsSettingsAssetType(const Engine::TypeInfo& type);

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static inline std::shared_ptr<InGameEditor> _instance;
};

}  // namespace Zarvex::IngameEditor
