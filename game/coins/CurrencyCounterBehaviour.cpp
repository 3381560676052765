/*
 * Shows the wallet's balance as text and refits the layout afterwards. Enabling starts a routine
 * that looks for the wallet until it exists and then registers; from there the wallet calls
 * UpdateUI, which only marks the layout, and LateUpdate rebuilds it.
 */
#include "game/coins/CurrencyCounterBehaviour.h"

#include <string>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinsController.h"

namespace Game {

void CurrencyCounterBehaviour::OnEnable() {
    StartRoutine(RegisterWhenTheWalletExists());
}

Engine::Routine CurrencyCounterBehaviour::RegisterWhenTheWalletExists() {
    // Real time: the end panels run with the game's time stopped.
    while (!CoinsController::Instance()) co_await Engine::WaitForSecondsRealtime{WalletLookSeconds};
    // Registering also shows the current balance, so no separate first update is needed.
    CoinsController::Instance()->AddCounter(this);
}

void CurrencyCounterBehaviour::OnDisable() {
    // The wallet may be destroyed before its counters, and then there is no list to leave.
    if (auto* wallet = CoinsController::Instance()) wallet->RemoveCounter(this);
}

void CurrencyCounterBehaviour::UpdateUI(std::int32_t money) {
    if (counterText) counterText->SetText(std::to_string(money));
    _rebuildLayout = true;
}

void CurrencyCounterBehaviour::LateUpdate() {
    if (!_rebuildLayout) return;
    // Cleared first, so an update arriving during the rebuild is served in the next LateUpdate.
    // Several updates before one LateUpdate cost a single rebuild.
    _rebuildLayout = false;
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform()))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void CurrencyCounterBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CurrencyCounterBehaviour>()) return;
    using C = CurrencyCounterBehaviour;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<C>("CurrencyCounterBehaviour")
        .Component()
        .Field("counterText", &C::counterText)
        .Field("_rebuildLayout", &C::_rebuildLayout, Private)
        .AddableComponent();
}

}  // namespace Game
