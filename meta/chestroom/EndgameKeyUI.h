#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ports/IEndgameKeyUI.h"

namespace Engine {
class Animator;
class GameObject;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::ChestRoom {

// One key step of the end panel: its unlocked look and its unlock animation.
class EndgameKeyUI : public Engine::Component, public Game::Ports::IEndgameKeyUI {
public:
    static constexpr const char* UnlockParameter = "unlock";

    void SetState(bool unlocked) override;
    void ActivateAnim(bool active) override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::vector<Engine::Ref<Engine::GameObject>> _objectsToActivate;
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Zarvex::ChestRoom
