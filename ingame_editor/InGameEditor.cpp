/*
 * Opens, closes and switches the in-game editor and finds the members it lists. At game start the
 * staff gate is asked first; then the settings are loaded and the canvas is found or copied from
 * its template, hidden and filled. Show and Hide work on that same canvas, which EditorCanvas
 * caches, and displayConsoleByDefault chooses between the console and the parameter view. The Find
 * methods walk the type registry and turn marked members into records for the rows.
 */
#include "ingame_editor/InGameEditor.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "foundation/utils/SceneObjectExtensions.h"
#include "foundation/utils/TypesGetter.h"
#include "foundation/zarvexer/ZarvexerChecker.h"
#include "ingame_editor/ExposeClassAttribute.h"
#include "ingame_editor/ExposeFieldAttribute.h"
#include "ingame_editor/ExposeMethodAttribute.h"
#include "ingame_editor/ExposePropertyAttribute.h"
#include "ingame_editor/InGameEditorUI.h"
#include "ingame_editor/console/LogSystem.h"

namespace Zarvex::IngameEditor {

// The asset at InGameEditor/InGameEditor wins; Resolve is asked first, so Load is not called for a
// path that does not resolve. Without that asset, or when loading it gives nothing, the base
// singleton supplies the instance. The result is cached for later calls.
std::shared_ptr<InGameEditor> InGameEditor::Instance() {
    if (_instance) return _instance;
    std::string path = std::string(ResourcesFolderName) + "/" + FileName;
    if (Engine::Resources::Resolve(path)) _instance = Engine::Resources::Load<InGameEditor>(path);
    if (!_instance) _instance = SettingsAssetSingleton<InGameEditor>::Instance();
    return _instance;
}

bool InGameEditor::HasInstance() {
    return _instance != nullptr;
}

// The base singleton's instance is cleared too, or the fallback in Instance() could hand the old
// settings back. The canvas ref is a member of the settings, so a new instance starts without one.
void InGameEditor::ClearForNewRun() {
    _instance.reset();
    SettingsAssetSingleton<InGameEditor>::SetInstance(nullptr);
}

bool InGameEditor::IsAvailable() {
    return IsZarvexer::ZarvexerChecker::IsZarvexer("");
}

void InGameEditor::OnGameStartStatic() {
    // The gate comes first, so when it is closed the settings are not even loaded here.
    if (IsAvailable()) Instance()->OnGameStart();
}

void InGameEditor::OnGameStart() {
    InGameEditorUI* canvas = EditorCanvas();
    if (!canvas) return;
    Engine::GameObject* go = canvas->gameObject();
    // The canvas becomes a root before it is kept across scene loads, so it does not hang on a
    // parent that goes with its scene.
    go->transform()->SetParent(nullptr, false);
    go->SetActive(true);
    Engine::GameObject::DontDestroyOnLoad(go);
    // The canvas object stays active, while mainView and background inside it wait for Show().
    Hide();
    canvas->CreateUI();
    // UI input needs an event system; one is made when none is found.
    if (!Engine::FindObjectOfType<Engine::EventSystem>(true)) {
        Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        events->AddComponent<Engine::StandaloneInputModule>();
    }
}

InGameEditorUI* InGameEditor::EditorCanvas() {
    // A known canvas is returned without a search. With the gate closed and no canvas held, null
    // comes back with no search, copy or error log.
    if (_editorCanvas || !IsAvailable()) return _editorCanvas.Get();
    for (InGameEditorUI* found : Engine::FindObjectsOfType<InGameEditorUI>(true)) {
        if (Utils::SceneObjectExtensions::IsSceneObject(found->gameObject())) {
            _editorCanvas = found;
            return found;
        }
    }
    if (const EditorTemplate& copyFrom = EditorUITemplate()) {
        if (InGameEditorUI* copy = copyFrom.InstantiateComponent<InGameEditorUI>(nullptr)) {
            std::string name = copy->gameObject()->name();
            // "(Clone)" has 7 characters: "Editor(Clone)" becomes "Editor".
            if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
            copy->gameObject()->SetName(name);
            _editorCanvas = copy;
            return copy;
        }
    }
    Engine::Debug::LogError(
        "Couldn't find the InGame Editor in the Scene and no template was defined for instantiation.");
    return nullptr;
}

void InGameEditor::Show() {
    InGameEditorUI* canvas = EditorCanvas();
    if (!canvas) return;
    if (auto* go = canvas->mainView.Get()) go->SetActive(true);
    if (auto* go = canvas->background.Get()) go->SetActive(true);
    Engine::PreferenceStore* prefs = Engine::PreferenceStore::Instance();
    // The stored preference overrides the value from the settings; with no entry or no store, the
    // default of 1 opens the console.
    displayConsoleByDefault = (prefs ? prefs->GetInt(DISPLAY_CONSOLE_BY_DEFAULT_KEY, 1) : 1) == 1;
    UpdatePreferencesView();
    canvas->CreateUI();
    canvas->UpdateFavoriteView();
    // Console hook: the open editor reloads the log list.
    if (auto* console = Console::LogSystem::GetInstance()) {
        console->SetClosed(false);
        console->FilterText();
    }
}

void InGameEditor::Hide() {
    InGameEditorUI* canvas = EditorCanvas();
    if (!canvas) return;
    if (auto* go = canvas->mainView.Get()) go->SetActive(false);
    if (auto* go = canvas->background.Get()) go->SetActive(false);
    // Console hook: a closed editor stops reloading the log list.
    if (auto* console = Console::LogSystem::GetInstance()) console->SetClosed(true);
}

void InGameEditor::Switch() {
    displayConsoleByDefault = !displayConsoleByDefault;
    UpdatePreferencesView();
    // Stored as 1 or 0, which the next Show() reads back.
    if (Engine::PreferenceStore* prefs = Engine::PreferenceStore::Instance())
        prefs->SetInt(DISPLAY_CONSOLE_BY_DEFAULT_KEY, displayConsoleByDefault ? 1 : 0);
    // Console hook.
    if (auto* console = Console::LogSystem::GetInstance()) console->UpdateViewport();
}

void InGameEditor::UpdatePreferencesView() {
    InGameEditorUI* canvas = EditorCanvas();
    if (!canvas) return;
    // One flag drives both views, and the button leading to the view already open is not
    // interactable. With console true the log parts show, parametersButton can be pressed and
    // logsButton cannot.
    bool console = displayConsoleByDefault;
    auto set = [](const Engine::Ref<Engine::GameObject>& part, bool on) {
        if (auto* go = part.Get()) go->SetActive(on);
    };
    set(canvas->editor, !console);
    set(canvas->editorFooter, !console);
    set(canvas->consoleFooter, console);
    set(canvas->logContainer, console);
    set(canvas->consoleElements, console);
    if (auto* b = canvas->parametersButton.Get()) b->SetInteractable(console);
    set(canvas->parametersImage, !console);
    if (auto* b = canvas->logsButton.Get()) b->SetInteractable(!console);
    set(canvas->logsImage, console);
}

void InGameEditor::InvokeMethodPopup(bool active) {
    // Takes the cached ref, not EditorCanvas(), so that hiding the popup while a row is disabled
    // cannot search for or create a canvas.
    InGameEditorUI* canvas = _editorCanvas.Get();
    if (!canvas) return;
    if (auto* popup = canvas->invokeMethodPopup.Get()) popup->SetActive(active);
}

// Discovery.

std::vector<const Engine::TypeInfo*> InGameEditor::FindExposedClasses() {
    std::vector<const Engine::TypeInfo*> found;
    // Interfaces and enums are passed over even when they carry the marker.
    for (const Engine::TypeInfo* type : Utils::TypesGetter::GetAllTypes())
        if (!type->IsInterface() && !type->IsEnum() &&
            type->FindAttribute(ExposeClassAttribute::MarkerName, true))
            found.push_back(type);
    return found;
}

namespace {

// Own members of every kind; of the bases only the public instance ones.
template <class Member>
bool Listed(const Engine::TypeInfo& searched, const Member& member, bool isStatic, bool isPublic) {
    // A private marked field of a base is listed when the base itself is searched, but not for its
    // subclasses. The same goes for a public static one, so statics do not appear again under each
    // subclass.
    if (&member.DeclaringType() == &searched) return true;
    return isPublic && !isStatic;
}

}  // namespace

// Inherited fields are thinned out by Listed before the marker is looked up. Records keep plain
// pointers to the field and to the searched type, which can be a subclass of the declaring one;
// both must outlive the records.
std::vector<std::shared_ptr<ExposedFieldRepresentation>> InGameEditor::FindExposedFields(
    const Engine::TypeInfo& type) {
    std::vector<std::shared_ptr<ExposedFieldRepresentation>> found;
    for (const Engine::FieldInfo* field : type.AllFields()) {
        if (!Listed(type, *field, field->IsStatic(), field->IsPublic())) continue;
        const Engine::Attribute* marker = field->FindAttribute(ExposeFieldAttribute::MarkerName);
        if (!marker) continue;
        auto record = std::make_shared<ExposedFieldRepresentation>();
        record->type = &type;
        record->field = field;
        record->isStatic = field->IsStatic();
        record->exposeAttribute = ExposeFieldAttribute::FromMarker(*marker);
        found.push_back(std::move(record));
    }
    return found;
}

std::vector<std::shared_ptr<ExposedPropertyRepresentation>> InGameEditor::FindExposedProperties(
    const Engine::TypeInfo& type) {
    std::vector<std::shared_ptr<ExposedPropertyRepresentation>> found;
    for (const Engine::PropertyInfo* property : type.AllProperties()) {
        if (!Listed(type, *property, property->IsStatic(), property->IsPublic())) continue;
        const Engine::Attribute* marker = property->FindAttribute(ExposePropertyAttribute::MarkerName);
        if (!marker) continue;
        // A row has to display the value, so a property that can be set but not read is reported
        // and left out.
        if (!property->CanRead()) {
            Engine::Debug::LogWarning("[InGameEditor] The property '" + type.Name() + "." + property->Name() +
                                      "' is marked but has no getter; it is not listed");
            continue;
        }
        auto record = std::make_shared<ExposedPropertyRepresentation>();
        record->type = &type;
        record->property = property;
        record->isStatic = property->IsStatic();
        record->exposeAttribute = ExposePropertyAttribute::FromMarker(*marker);
        found.push_back(std::move(record));
    }
    return found;
}

// Same filter as for fields: the type's own methods of each kind, and the public instance ones of
// its bases.
std::vector<std::shared_ptr<ExposedMethodRepresentation>> InGameEditor::FindExposedMethods(
    const Engine::TypeInfo& type) {
    std::vector<std::shared_ptr<ExposedMethodRepresentation>> found;
    for (const Engine::MethodInfo* method : type.AllMethods()) {
        if (!Listed(type, *method, method->IsStatic(), method->IsPublic())) continue;
        const Engine::Attribute* marker = method->FindAttribute(ExposeMethodAttribute::MarkerName);
        if (!marker) continue;
        auto record = std::make_shared<ExposedMethodRepresentation>();
        record->type = &type;
        record->method = method;
        record->isStatic = method->IsStatic();
        record->exposeAttribute = ExposeMethodAttribute::FromMarker(*marker);
        found.push_back(std::move(record));
    }
    return found;
}

// Components do not count even when marked; for other types a marker on a base class is enough.
bool InGameEditor::IsSettingsAssetType(const Engine::TypeInfo& type) {
    return !type.IsComponent() && type.FindAttribute(SettingsAssetMarker, true) != nullptr;
}

void InGameEditor::RegisterType(Engine::TypeRegistry& registry) {
    // A second call does nothing, so the types below are not registered twice.
    if (registry.Of<InGameEditor>()) return;
    registry.Enum<EditorButtonPosition>("Zarvex.IngameEditor.InGameEditor+EditorButtonPosition",
                                        {{"TopLeft", 0},
                                         {"TopCenter", 1},
                                         {"TopRight", 2},
                                         {"BottomLeft", 3},
                                         {"BottomCenter", 4},
                                         {"BottomRight", 5}});
    registry.Class<OpenEditorButtonVariables>("Zarvex.IngameEditor.InGameEditor+OpenEditorButtonVariables")
        .Field("enabled", &OpenEditorButtonVariables::enabled)
        .Field("position", &OpenEditorButtonVariables::position)
        .Field("isInvisible", &OpenEditorButtonVariables::isInvisible);
    registry.Class<ShowFPS>("Zarvex.IngameEditor.InGameEditor+ShowFPS").Field("enabled", &ShowFPS::enabled);
    Console::NotificationSettings::RegisterType(registry);
    // _editorCanvas is not among the fields: it is found at run time and is no setting.
    registry.Class<InGameEditor>("Zarvex.IngameEditor.InGameEditor")
        .ClassMarker(SettingsAssetMarker)
        .Field("templateRefs", &InGameEditor::templateRefs)
        .Field("openEditorButtonVariables", &InGameEditor::openEditorButtonVariables)
        .Field("showFPSCounter", &InGameEditor::showFPSCounter)
        .Field("defaultSlackChannel", &InGameEditor::defaultSlackChannel)
        .Field("displayConsoleByDefault", &InGameEditor::displayConsoleByDefault)
        .Field("notificationSettings", &InGameEditor::notificationSettings);
}

}  // namespace Zarvex::IngameEditor
