/*
 * Mirrors two editor settings, the open button's visibility and the frame counter, in switches
 * that can be edited from the panel. Awake fills the switches from the settings; changing one has
 * no effect until Apply pushes both to the scene objects and the button's visibility back to the
 * settings.
 */
#include "ingame_editor/UtilityFunctions.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/FoundationTypes.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/InGameEditorUI.h"

namespace Zarvex::IngameEditor {

void UtilityFunctions::Awake() {
    // This check must come before Instance() is used below: without an available editor the object
    // removes itself and reads no settings.
    if (!InGameEditor::IsAvailable()) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    auto settings = InGameEditor::Instance();
    // The setting has the opposite sense, so isInvisible = false becomes showConsole = true; Apply
    // inverts it again on the way back.
    showConsole = !settings->openEditorButtonVariables.isInvisible;
    showFPS = settings->showFPSCounter.enabled;
    savedShowConsole = !showConsole;
}

void UtilityFunctions::Apply() {
    if (auto* go = console.Get()) go->SetActive(showConsole);
    if (auto* go = fpsCounter.Get()) go->SetActive(showFPS);
    auto settings = InGameEditor::Instance();
    settings->openEditorButtonVariables.isInvisible = !showConsole;
    // The setting is changed first so that SetupButton receives the new visibility. Without a
    // canvas only the setting is updated.
    if (InGameEditorUI* canvas = settings->EditorCanvas())
        canvas->SetupButton(settings->openEditorButtonVariables);
}

void UtilityFunctions::RegisterType(Engine::TypeRegistry& registry) {
    // A repeated call finds the type already registered and leaves it as it is.
    if (registry.Of<UtilityFunctions>()) return;
    const Engine::OrderedJson utility = {{"GroupName", "Utility"}};
    auto type = registry.Class<UtilityFunctions>("Zarvex.IngameEditor.UtilityFunctions")
                    .Component()
                    .ClassMarker("ExposeClass")
                    .Field("console", &UtilityFunctions::console)
                    .Field("fpsCounter", &UtilityFunctions::fpsCounter)
                    .StaticField("closeAfterInvokingMethod", &UtilityFunctions::closeAfterInvokingMethod)
                    .Marker("ExposeField", utility)
                    .Field("showConsole", &UtilityFunctions::showConsole)
                    .Marker("ExposeField", utility)
                    .Field("showFPS", &UtilityFunctions::showFPS)
                    .Marker("ExposeField", utility)
                    .Method("Apply", &UtilityFunctions::Apply)
                    .Marker("ExposeMethod", utility);
    type.AddableComponent();
}

}  // namespace Zarvex::IngameEditor
