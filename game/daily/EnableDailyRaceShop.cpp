/*
 * Shows or hides one object whenever the component is enabled, depending on the stage reached; a
 * later stage change waits for the next enable.
 */
#include "game/daily/EnableDailyRaceShop.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "game/flow/GameController.h"

namespace Game {

void EnableDailyRaceShop::OnEnable() {
    if (!_dailyGo) return;
    auto* game = GameController::Instance();
    // Stage 3 hides it, stage 4 shows it; without a game controller it stays hidden.
    _dailyGo->SetActive(game && game->GetCurrentStage() > 3);
}

void EnableDailyRaceShop::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<EnableDailyRaceShop>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<EnableDailyRaceShop>("EnableDailyRaceShop")
        .Component()
        .Field("_dailyGo", &EnableDailyRaceShop::_dailyGo, Private)
        .AddableComponent();
}

}  // namespace Game
