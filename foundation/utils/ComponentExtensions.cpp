/*
 * Null-tolerant helpers that destroy an object or fetch a component's RectTransform.
 */
#include "foundation/utils/ComponentExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zarvex::Utils {

void ComponentExtensions::ForceDestroy(const Engine::Component*, Engine::Object* target) {
    if (target && target->IsAlive()) Engine::Object::Destroy(target);
}

Engine::RectTransform* ComponentExtensions::GetRectTransform(const Engine::Component* component) {
    if (!component || !component->IsAlive()) return nullptr;
    // The cast gives null when the object has some other kind of transform.
    return dynamic_cast<Engine::RectTransform*>(component->transform());
}

}  // namespace Zarvex::Utils
