#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Scene;
class Transform;

// A node of the scene: name, active flag, layer, tag, one Transform and a list of
// components. The scene owns it; create it with GameObject::Create and keep a
// Ref<GameObject> when it must be reached later.
class GameObject : public Object {
public:
    using TransformFactory = std::function<std::unique_ptr<Transform>()>;

    // Into `scene`, else the scene being loaded, else the active scene (made when there is none).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    // With a transform of a subclass made by `factory` (for example the interface's rect transform).
    static GameObject* Create(std::string name, const TransformFactory& factory, Scene* scene = nullptr);
    template <class TTransform>
    static GameObject* CreateWith(std::string name = "GameObject", Scene* scene = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return Create(
            std::move(name), [] { return std::unique_ptr<Transform>(new TTransform()); }, scene);
    }

    // Kept across scene loads: moves the object's root into the "DontDestroyOnLoad" scene.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    // Changes whenever any object tree changes shape: an object made, destroyed, moved, re-ordered
    // or (de)activated, a component added or removed. Caches of what a tree holds compare it.
    static std::uint64_t hierarchyVersion();
    static void MarkHierarchyChanged();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    // Adds a component. A Transform subclass replaces the current transform
    // instead (the local values, parent and children carry over).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::unique_ptr<Transform>(component.release()));
        } else {
            AddComponent(std::unique_ptr<Component>(component.release()));
        }
        return raw;
    }
    // Non-template form for components made by type name (the type registry).
    Component* AddComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (auto* t : go.GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    // The parent's object, or null for a root.
    GameObject* ParentObject() const;

    // Every component, the transform first.
    std::vector<Component*> GetAllComponents() const;

    // Depth first from this object; `visit` returns false to stop. Inactive subtrees are
    // skipped unless includeInactive.
    void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

protected:
    void ScheduleDestroy() override;
    void DestroyNow() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class EngineLoop;
    friend class SceneManager;

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    void ActivationChanged(bool nowActive);
    void RemoveComponent(Component* component);

    std::string _name;
    bool _activeSelf = true;
    int _layer = 0;
    std::string _tag = "Untagged";
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
};

// Engine-wide lookups in the loaded scenes: scene load order (the kept-across-loads
// scene last), each scene's roots in order, each hierarchy depth first.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->template GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->template GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->template GetComponentsInChildren<T>(includeInactive)
                       : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject ? _gameObject->template GetComponentInParent<T>() : nullptr;
}

}  // namespace Engine

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace Engine {

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (auto* found = go->template GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            root->VisitHierarchy(includeInactive, [&](const GameObject& go) {
                for (auto* t : go.GetComponents<T>()) found.push_back(t);
                return true;
            });
        }
    });
    return found;
}

}  // namespace Engine
