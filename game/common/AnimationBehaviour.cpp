/*
 * Restarts one animator state whenever the component is enabled, with the state's hash, phase and
 * speed taken from serialized fields; Awake fills in the animator that Play needs.
 */
#include "game/common/AnimationBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"

namespace Game {

void AnimationBehaviour::Awake() {
    // The animator beside it unless content names another.
    if (!_animator) _animator = GetComponent<Engine::Animator>();
}

void AnimationBehaviour::Play() {
    if (!_animator) return;
    // With _random set, the random value replaces _startAt, so copies enabled together need not
    // move in step.
    _animator->Play(_fullPathHash, -1, _random ? Engine::Random::Value() : _startAt);
    // The speed belongs to the animator, so it also affects whatever that animator plays besides
    // this state.
    _animator->speed = _speed;
}

void AnimationBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<AnimationBehaviour>()) return;
    using A = AnimationBehaviour;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<A>("AnimationBehaviour")
                    .Component()
                    .Field("_animator", &A::_animator, Private)
                    .Field("_startAt", &A::_startAt, Private)
                    .Field("_speed", &A::_speed, Private)
                    .Field("_random", &A::_random, Private)
                    .Field("_fullPathHash", &A::_fullPathHash, Private);
    type.AddableComponent();
}

}  // namespace Game
