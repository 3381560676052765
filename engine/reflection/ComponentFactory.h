#pragma once
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeInfo.h"

namespace Engine {

// Lets scene files and templates add a component of type T by its registered name.
template <class T>
void SetComponentFactory(const TypeInfo& type) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    type.SetAddComponentFactory([](void* gameObject, const TypeInfo&) -> void* {
        return static_cast<GameObject*>(gameObject)->AddComponent<T>();
    });
}

}  // namespace Engine
