#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the foundation's types (service contract, registry, logging, console, tasks).
// Called once by the program after Engine::RegisterEngineTypes, and by tests on their registry.
void RegisterFoundationTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

// Lets the registry add a component of type T to a new scene object by type name.
template <class T>
void SetComponentFactory(const Engine::TypeInfo& type);

}  // namespace Zarvex

#include "engine/core/GameObject.h"

namespace Zarvex {

template <class T>
void SetComponentFactory(const Engine::TypeInfo& type) {
    type.SetAddComponentFactory([](void* gameObject, const Engine::TypeInfo&) -> void* {
        return static_cast<Engine::GameObject*>(gameObject)->AddComponent<T>();
    });
}

}  // namespace Zarvex
