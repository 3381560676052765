#pragma once
#include "engine/core/Component.h"
#include "game/track/BoostType.h"

namespace Engine {
class Collider;
class Collision;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// A boost on a track pattern: a runner that touches it takes a boost of its kind.
class BoostBehaviour : public Engine::Component {
public:
    BoostType boostType() const { return _boostType; }
    void SetBoostType(BoostType type) { _boostType = type; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(Engine::Collision& collision) override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void BoostRunnerOf(Engine::GameObject* other);

    BoostType _boostType = BoostType::WALL_BOOST;
};

}  // namespace Game
