/*
 * Marks the component's own object as kept across scene loads when it awakes, and registers the
 * component type once per registry.
 */
#include "game/common/PersistentObject.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"

namespace Game {

void PersistentObject::Awake() {
    Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PersistentObject::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PersistentObject>()) return;
    registry.Class<PersistentObject>("PersistentObject").Component().AddableComponent();
}

}  // namespace Game
