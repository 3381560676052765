#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::IngameEditor {

// Registers the editor's types (its settings asset and the components it lists itself).
void RegisterIngameEditorTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex::IngameEditor
