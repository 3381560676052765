#pragma once

namespace Engine {

class TypeRegistry;

// The engine's 3D, physics and animation components that scene files and templates name.
// A second call does nothing.
void RegisterEngineComponentTypes(TypeRegistry& registry);

}  // namespace Engine
