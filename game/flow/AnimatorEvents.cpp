/*
 * Forwards two calls, registered by name, to the game controller: one starts the race, the other
 * returns to the menu. Without an assigned controller both do nothing.
 */
#include "game/flow/AnimatorEvents.h"

#include "engine/reflection/TypeBuilder.h"
#include "game/flow/GameController.h"

namespace Game {

void AnimatorEvents::LaunchGame() {
    if (_gameController) _gameController->Play();
}

void AnimatorEvents::LaunchMenu() {
    // False skips the ClickOnDailyRaces call that can follow the return.
    if (_gameController) _gameController->ReturnToMenu(false);
}

void AnimatorEvents::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<AnimatorEvents>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<AnimatorEvents>("AnimatorEvents")
        .Component()
        .Field("_gameController", &AnimatorEvents::_gameController, Private)
        .Method("LaunchGame", &AnimatorEvents::LaunchGame)
        .Method("LaunchMenu", &AnimatorEvents::LaunchMenu)
        .AddableComponent();
}

}  // namespace Game
