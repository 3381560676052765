/*
 * Chooses the retry button's look each time it is enabled, by firing one of two animator triggers
 * according to whether the wallet can pay a daily try. A change of the coins while the button
 * stays enabled shows only at the next enable.
 */
#include "game/daily/CoinButtonQuickFix.h"

#include "engine/anim/Animator.h"
#include "engine/reflection/TypeBuilder.h"
#include "game/coins/CoinsController.h"

namespace Game {

int CoinButtonQuickFix::Disabled() {
    // The name is hashed on the first call and the id kept for later ones.
    static const int id = Engine::Animator::StringToHash("Disabled");
    return id;
}

int CoinButtonQuickFix::Normal() {
    static const int id = Engine::Animator::StringToHash("Normal");
    return id;
}

void CoinButtonQuickFix::OnEnable() {
    // A reference set beforehand wins; otherwise the animator on the same object is looked up and
    // kept.
    if (!_animator) _animator = GetComponent<Engine::Animator>();
    auto* wallet = CoinsController::Instance();
    if (!wallet || !_animator) return;
    _animator->SetTrigger(wallet->IsEnoughToBuyDailyTry() ? Normal() : Disabled());
}

void CoinButtonQuickFix::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CoinButtonQuickFix>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<CoinButtonQuickFix>("CoinButtonQuickFix")
        .Component()
        .Field("_animator", &CoinButtonQuickFix::_animator, Private)
        .AddableComponent();
}

}  // namespace Game
