#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// Decor animation: each time it is enabled, its animator plays one state from a chosen or a
// random phase at a chosen speed.
class AnimationBehaviour : public Engine::Component {
public:
    void Play();

    void Awake() override;
    void OnEnable() override { Play(); }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<Engine::Animator> _animator;
    float _startAt = 0.0f;
    float _speed = 1.0f;
    bool _random = false;
    std::int32_t _fullPathHash = 0;
};

}  // namespace Game
