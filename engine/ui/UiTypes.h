#pragma once

namespace Engine {

class TypeRegistry;

// Registers the interface's components, each through its own class, bases first, so scene
// files and templates can name them ("Engine.Canvas", "Engine.RectTransform", ...). The
// program calls it once at start-up, after RegisterEngineTypes.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine
