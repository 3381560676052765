#include "ingame_editor/IngameEditorTypes.h"

#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/UtilityFunctions.h"

namespace Zarvex::IngameEditor {

void RegisterIngameEditorTypes(Engine::TypeRegistry& registry) {
    InGameEditor::RegisterType(registry);
    UtilityFunctions::RegisterType(registry);
}

}  // namespace Zarvex::IngameEditor
