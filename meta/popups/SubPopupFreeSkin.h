#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ports/IEndRacePopup.h"

namespace Engine {
class Animator;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Popups {

// The end-of-race popup that offers a rewarded-ad item of the shop. Its close returns to the
// menu. Main thread only.
class SubPopupFreeSkin : public Engine::Component, public Game::Ports::IEndRacePopup {
public:
    void Show() override;
    void Hide();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Zarvex::Popups
