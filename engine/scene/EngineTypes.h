#pragma once

namespace Engine {

class TypeRegistry;

// Registers the engine's own types. The program calls the folders'
// registration functions once at start-up, this one first.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace Engine
