/*
 * Destroys the button's whole game object on enabling when the in-game editor is not available.
 * The check runs on each enable, so later loss of access also removes it.
 */
#include "ingame_editor/console/LogButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "ingame_editor/InGameEditor.h"

namespace Zarvex::IngameEditor::Console {

void LogButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<LogButton>()) return;
    registry.Class<LogButton>("Zarvex.IngameEditor.Console.LogButton").Component();
}

void LogButton::OnEnable() {
    if (!InGameEditor::IsAvailable()) Engine::Object::Destroy(gameObject());
}

}  // namespace Zarvex::IngameEditor::Console
