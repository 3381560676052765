/*
 * Turns a collider entering the finish trigger into a report to the roster, which decides what the
 * finish means for that runner.
 */
#include "game/roster/FinishLineBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/TypeBuilder.h"
#include "game/roster/PlayerController.h"
#include "game/runner/PlayerBehaviour.h"

namespace Game {

void FinishLineBehaviour::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject* go = other.gameObject();
    // The runner component must sit on the collider's own object: a collider on a child object is
    // not traced to its parent, and other objects are ignored.
    auto* runner = go ? go->GetComponent<PlayerBehaviour>() : nullptr;
    if (runner && _playerController) _playerController->PassFinishLine(runner);
}

void FinishLineBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<FinishLineBehaviour>()) return;
    auto type = registry.Class<FinishLineBehaviour>("FinishLineBehaviour")
                    .Component()
                    .Field("_playerController", &FinishLineBehaviour::_playerController,
                           Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
    type.AddableComponent();
}

}  // namespace Game
