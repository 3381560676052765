/*
 * Switches one key step between its locked and unlocked look, and drives its animation separately,
 * so a caller can set the state with or without playing the unlock.
 */
#include "meta/chestroom/EndgameKeyUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::ChestRoom {

void EndgameKeyUI::SetState(bool unlocked) {
    // Empty slots in the list are skipped.
    for (const auto& object : _objectsToActivate)
        if (object) object->SetActive(unlocked);
}

// An animator without a controller has no parameters to set, so the call is then ignored.
void EndgameKeyUI::ActivateAnim(bool active) {
    if (_animator && _animator->runtimeAnimatorController()) _animator->SetBool(UnlockParameter, active);
}

void EndgameKeyUI::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<EndgameKeyUI>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<EndgameKeyUI>("EndgameKeyUI")
        .Component()
        .Field("_objectsToActivate", &EndgameKeyUI::_objectsToActivate, Private)
        .Field("_animator", &EndgameKeyUI::_animator, Private)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
