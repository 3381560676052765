/*
 * Passes a boost to whichever runner touches this object, by trigger or by collision. The
 * PlayerBehaviour is looked for on the touched object itself, and anything without one is ignored.
 * Nothing here uses the boost up, so every new contact calls AddBoost again.
 */
#include "game/track/BoostBehaviour.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflection/TypeBuilder.h"
#include "game/runner/PlayerBehaviour.h"

namespace Game {

void BoostBehaviour::OnTriggerEnter(Engine::Collider& other) {
    BoostRunnerOf(other.gameObject());
}

void BoostBehaviour::OnCollisionEnter(Engine::Collision& collision) {
    BoostRunnerOf(collision.gameObject);
}

void BoostBehaviour::BoostRunnerOf(Engine::GameObject* other) {
    if (!other) return;
    if (auto* runner = other->GetComponent<PlayerBehaviour>()) runner->AddBoost(_boostType, gameObject());
}

void BoostBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<BoostBehaviour>()) return;
    // Registered before the class, whose `_boostType` field is of this enum type.
    RegisterBoostTypeType(registry);
    auto type = registry.Class<BoostBehaviour>("BoostBehaviour")
                    .Component()
                    .Field("_boostType", &BoostBehaviour::_boostType,
                           Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
    type.AddableComponent();
}

}  // namespace Game
