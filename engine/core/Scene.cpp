/*
 * Keeps the two lists of a scene in step: _objects owns the GameObjects and _roots holds plain
 * pointers that give the roots their order. New objects enter through Adopt, and a hierarchy
 * changes scene by having each object released here and pushed onto the target's list. Destruction
 * walks the roots, so a parent takes its subtree along.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    _loaded = false;
    // Whatever is left (normally nothing: unloading destroys first) goes without callbacks,
    // children before parents.
    while (!_objects.empty()) _objects.pop_back();
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    _roots.push_back(object.get());
    _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    RemoveRoot(object);
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == object; });
    if (it == _objects.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

void Scene::AddRoot(GameObject* object, int index) {
    // Any index outside the list means last, the default -1 included: with 3 roots, 5 becomes 3.
    if (index < 0 || index > static_cast<int>(_roots.size())) index = static_cast<int>(_roots.size());
    _roots.insert(_roots.begin() + index, object);
}

void Scene::RemoveRoot(GameObject* object) {
    auto it = std::find(_roots.begin(), _roots.end(), object);
    if (it != _roots.end()) _roots.erase(it);
}

void Scene::MoveHierarchyTo(GameObject* root, Scene& target, bool asRoot) {
    std::vector<GameObject*> subtree;
    root->VisitHierarchy(true, [&](const GameObject& go) {
        subtree.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    // Runs on the finished list, since ownership changes only after the visit has ended.
    for (GameObject* go : subtree) {
        auto owned = Release(go);
        if (!owned) continue;
        go->_scene = &target;
        target._objects.push_back(std::move(owned));
    }
    if (asRoot) target.AddRoot(root);
}

void Scene::DestroyAllObjects() {
    while (!_roots.empty()) {
        GameObject* root = _roots.front();
        Object::DestroyImmediate(root);
        // A root still in front after its destruction is dropped by hand, or the loop would never
        // end.
        if (!_roots.empty() && _roots.front() == root) _roots.erase(_roots.begin());
    }
    _objects.clear();
}

}  // namespace Engine
