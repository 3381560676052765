/*
 * Helpers for scene objects that may be null or already destroyed. The other methods go through
 * IsDestroyed before they touch the object, so a dead one gives a null, empty or false result, or
 * no action.
 */
#include "foundation/utils/SceneObjectExtensions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zarvex::Utils {

bool SceneObjectExtensions::IsDestroyed(const Engine::Object* object) {
    return !object || !object->IsAlive();
}

void SceneObjectExtensions::SetActiveIfNeeded(Engine::GameObject* object, bool active) {
    // The destroyed test must come first, since activeSelf is read through the pointer.
    if (IsDestroyed(object) || object->activeSelf() == active) return;
    object->SetActive(active);
}

bool SceneObjectExtensions::IsSceneObject(const Engine::Object* object) {
    return !IsDestroyed(object);
}

Engine::RectTransform* SceneObjectExtensions::GetRectTransform(const Engine::GameObject* object) {
    return IsDestroyed(object) ? nullptr : dynamic_cast<Engine::RectTransform*>(object->transform());
}

std::string SceneObjectExtensions::GetHierarchyName(const Engine::GameObject* go) {
    if (IsDestroyed(go)) return {};
    std::vector<const Engine::GameObject*> chain;
    // Collected from the object up to its root, then read in reverse: Button, Panel, Root becomes
    // "Root/Panel/Button".
    for (const Engine::GameObject* g = go; g; g = g->ParentObject()) chain.push_back(g);
    std::string name;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // No separator while the name is empty, so the path has no leading slash.
        if (!name.empty()) name += "/";
        name += (*it)->name();
    }
    return name;
}

}  // namespace Zarvex::Utils
