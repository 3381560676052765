/*
 * Casts a ray at the pointer position and searches the hits for a button.
 */
#include "foundation/utils/EventSystemExtensions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace Zarvex::Utils {

bool EventSystemExtensions::IsTouchOverUIObject(const Engine::EventSystem*) {
    Engine::EventSystem* current = Engine::EventSystem::current();
    if (!current) return false;
    std::vector<Engine::RaycastResult> hits;
    current->RaycastAll(Engine::Input::mousePosition(), hits);
    for (const auto& hit : hits) {
        Engine::GameObject* go = hit.gameObject.Get();
        // Only the hit object itself is examined, not its parents, so a label inside a button does
        // not count on its own.
        if (go && go->activeSelf() && go->GetComponent<Engine::Button>()) return true;
    }
    return false;
}

}  // namespace Zarvex::Utils
