#pragma once
#include <functional>
#include <string>
#include <utility>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Zarvex::IngameEditor {

// A row, widget or canvas template of the editor: something that makes a fresh copy of itself
// under a parent. The copy is built inactive and switched on once complete, so its components
// wake with every reference set, as a copied template's do.
class EditorTemplate {
public:
    // Builds the copy's root, inactive, under `parent` (null: a scene root).
    using Builder = std::function<Engine::GameObject*(Engine::Transform* parent)>;

    EditorTemplate() = default;
    EditorTemplate(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(_builder); }
    const std::string& Name() const { return _name; }

    // The active copy, or null when there is no template.
    Engine::GameObject* Instantiate(Engine::Transform* parent) const;
    template <class T>
    T* InstantiateComponent(Engine::Transform* parent) const;

private:
    std::string _name;
    Builder _builder;
};

}  // namespace Zarvex::IngameEditor

#include "engine/core/GameObject.h"

namespace Zarvex::IngameEditor {

template <class T>
T* EditorTemplate::InstantiateComponent(Engine::Transform* parent) const {
    Engine::GameObject* copy = Instantiate(parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace Zarvex::IngameEditor
