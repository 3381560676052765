/*
 * Creates objects with their components, switches them on and off through the transform tree and
 * tears them down. A Scene takes over each object Create makes, and the object owns its
 * components, with the Transform in slot 0. SetActive and AddComponent lead to Awake and OnEnable
 * once the object is active in its hierarchy; ScheduleDestroy only queues the end, which
 * DestroyNow carries out later. Callbacks may change the object they run on, so state is read
 * again after them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/Guarded.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace Engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : _name(std::move(name)) {
    if (!transform) transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    // Slot 0 stays the Transform, and loops that call component callbacks start at 1.
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

namespace {
std::atomic<std::uint64_t> g_hierarchyVersion{0};
}  // namespace

std::uint64_t GameObject::hierarchyVersion() {
    // Relaxed is enough, as the counter orders no other data; two different readings mean
    // something changed in between.
    return g_hierarchyVersion.load(std::memory_order_relaxed);
}

void GameObject::MarkHierarchyChanged() {
    g_hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    return Create(std::move(name), TransformFactory{}, scene);
}

GameObject* GameObject::Create(std::string name, const TransformFactory& factory, Scene* scene) {
    std::unique_ptr<Transform> transform = factory ? factory() : nullptr;
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
    GameObject* raw = object.get();
    MarkHierarchyChanged();
    Scene& target = scene ? *scene : SceneManager::SceneForNewObject();
    target.Adopt(std::move(object));
    return raw;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    if (object->_transform->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects ('" + object->_name +
                          "' has a parent).");
        return;
    }
    Scene& keep = SceneManager::DontDestroyOnLoadScene();
    if (object->_scene == &keep) return;
    object->_scene->MoveHierarchyTo(object, keep, true);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    MarkHierarchyChanged();
    // Only a change of the effective state spreads: below an inactive parent, before and after are
    // both false and no callback runs.
    bool before = activeInHierarchy();
    _activeSelf = active;
    bool after = activeInHierarchy();
    if (before != after) ActivationChanged(after);
}

void GameObject::ActivationChanged(bool nowActive) {
    if (!IsAlive()) return;
    if (nowActive) {
        if (_scene && _scene->isLoading()) return;
        for (size_t i = 1; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (!c->IsAlive()) continue;
            if (!c->_awoken) c->CallAwake();
            if (!activeInHierarchy()) return;  // Awake deactivated us
            // Awake may have removed c, so the slot is compared before c is read again;
            // _enabledState keeps a component that is already enabled from a second OnEnable.
            if (i < _components.size() && _components[i].get() == c && c->_enabled && !c->_enabledState)
                c->CallEnable();
        }
    } else {
        for (size_t i = 1; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_enabledState) c->CallDisable();
        }
    }
    // A copy, as callbacks may re-parent children during the loop.
    auto children = _transform->children();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        // A child that is itself switched off keeps its whole subtree unchanged. The second test
        // drops the call when a callback has meanwhile flipped the state.
        if (go->_activeSelf && go->activeInHierarchy() == nowActive) go->ActivationChanged(nowActive);
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (auto* t = dynamic_cast<Transform*>(component.get())) {
        component.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
        return t;
    }
    Component* raw = component.get();
    MarkHierarchyChanged();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // In an inactive object nothing runs yet; ActivationChanged calls Awake and OnEnable when it
    // turns active.
    if ((!_scene || !_scene->isLoading()) && activeInHierarchy()) {
        raw->CallAwake();
        if (raw->IsAlive() && raw->_enabled && !raw->_enabledState && activeInHierarchy()) raw->CallEnable();
    }
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    if (!transform) return;
    MarkHierarchyChanged();
    transform->_gameObject = this;
    // Reads the old Transform, so it comes before slot 0 is overwritten, which frees it. Raw
    // pointers to the old one dangle from then on.
    transform->TakeOverFrom(*_transform);
    _transform = transform.get();
    _components[0] = std::move(transform);  // the old one goes; its handles read null
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->parent();
    return parent ? parent->gameObject() : nullptr;
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> all;
    all.reserve(_components.size());
    for (auto& c : _components) all.push_back(c.get());
    return all;
}

void GameObject::VisitHierarchy(bool includeInactive,
                                const std::function<bool(const GameObject&)>& visit) const {
    // Iterative so deep hierarchies cannot blow the stack; returns early when visit says stop.
    if (!includeInactive && !activeInHierarchy()) return;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!visit(*go)) return;
        const auto& children = go->_transform->children();
        // Pushed in reverse so the first child is popped next: a root with children A and B, where
        // A has A1, is visited as root, A, A1, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const GameObject* child = (*it)->gameObject();
            if (includeInactive || child->_activeSelf) stack.push_back(child);
        }
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it =
        std::find_if(_components.begin(), _components.end(), [&](auto& c) { return c.get() == component; });
    if (it == _components.end()) return;
    MarkHierarchyChanged();
    _components.erase(it);
}

void GameObject::ScheduleDestroy() {
    _destroyPending = true;
    EngineLoop::QueueDestroy(this);
}

void GameObject::DestroyNow() {
    if (!IsAlive()) return;
    MarkHierarchyChanged();
    std::vector<GameObject*> subtree;
    // Inactive objects are included, as they go with the root; the list puts parents before
    // children and serves the steps below.
    VisitHierarchy(true, [&](const GameObject& go) {
        subtree.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    for (GameObject* go : subtree) go->_destroyPending = true;
    // Disable everything first, then OnDestroy, parents before children.
    for (GameObject* go : subtree)
        for (size_t i = 1; i < go->_components.size(); ++i)
            if (go->_components[i]->_enabledState) go->_components[i]->CallDisable();
    for (GameObject* go : subtree)
        for (size_t i = 1; i < go->_components.size(); ++i) {
            Component* c = go->_components[i].get();
            // Components that never woke get no OnDestroy, and clearing the flag first keeps it
            // from running twice.
            if (c->_awoken) {
                c->_awoken = false;
                Guarded("OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    // Stops routines and clears the loop's pointers for the whole subtree before any of its memory
    // is freed, so handles already read null by then.
    for (GameObject* go : subtree) {
        for (auto& c : go->_components) {
            EngineLoop::StopRoutinesOf(c.get());
            EngineLoop::ForgetComponent(c.get());
            c->MarkDead();
        }
        go->MarkDead();
    }
    // Only the root needs detaching, since its parent survives while the other parents are freed
    // too.
    if (Transform* parent = _transform->parent()) {
        auto& list = parent->_children;
        list.erase(std::find(list.begin(), list.end(), _transform));
        _transform->_parent = nullptr;
        parent->OnTransformChildrenChanged();
    }
    // Free children before the root so nothing points into freed memory meanwhile.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        // The root comes last and is this object, so after its release the loop touches only the
        // local list.
        GameObject* go = *it;
        if (go->_scene) go->_scene->Release(go);  // unique_ptr returned and dropped here
    }
}

}  // namespace Engine
