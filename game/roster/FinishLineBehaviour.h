#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class PlayerController;

// The trigger at the end of the stage: each runner that enters it is reported to the roster.
class FinishLineBehaviour : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<PlayerController> _playerController;
};

}  // namespace Game
