#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// A coin retry button that shows its disabled look while the wallet cannot pay a daily try.
class CoinButtonQuickFix : public Engine::Component {
public:
    static int Disabled();
    static int Normal();

    void OnEnable() override;
    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Game
