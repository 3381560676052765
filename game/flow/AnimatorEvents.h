#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Game {

class GameController;

// Lets the panels' animations and buttons call into the game flow.
class AnimatorEvents : public Engine::Component {
public:
    void LaunchGame();
    void LaunchMenu();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<GameController> _gameController;
};

}  // namespace Game
