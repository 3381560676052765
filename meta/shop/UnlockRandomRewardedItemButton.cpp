/*
 * Offers a random unlock in exchange for watching a rewarded ad. Awake subscribes to the ad
 * service so the button follows ad availability, Onclick shows the ad, and the reward callback
 * starts the inherited roulette. The service is looked up anew at each use and may be absent, in
 * which case the button stays off. The two subscription ids use 0 for "not subscribed", and the
 * closed one also decides how the button is refreshed after a show.
 */
#include "meta/shop/UnlockRandomRewardedItemButton.h"

#include <string>

#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "game/ports/IAdsService.h"
#include "playerdata/ports/ServicePort.h"

namespace Zarvex::Shop {

namespace {

Game::Ports::IAdsService* Ads() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? Ports::ServicePort::Get<Game::Ports::IAdsService>(*registry) : nullptr;
}

}  // namespace

void UnlockRandomRewardedItemButton::Awake() {
    SubUnlockRandomItemButton::Awake();
    Game::Ports::IAdsService* ads = Ads();
    if (!ads) return;
    // The handlers capture a reference instead of the raw pointer and resolve it when called, so
    // an event that arrives after the button is gone does nothing.
    Engine::Ref<UnlockRandomRewardedItemButton> self(this);
    _loadedSubscription =
        ads->SubscribeLoaded(Game::Ports::AD_TYPE::REWARDED, [self](Game::Ports::AD_STATUS) {
            if (UnlockRandomRewardedItemButton* button = self.Get()) button->UpdateButtonState();
        });
    _closedSubscription = ads->SubscribeClosed(Game::Ports::AD_TYPE::REWARDED,
                                               [self](const std::string&, Game::Ports::AD_STATUS) {
                                                   if (UnlockRandomRewardedItemButton* button = self.Get())
                                                       button->UpdateButtonState();
                                               });
}

void UnlockRandomRewardedItemButton::OnDestroy() {
    // The service may already be gone at shutdown; then so are its handlers.
    if (Game::Ports::IAdsService* ads = Ads()) {
        if (_loadedSubscription) ads->UnsubscribeLoaded(Game::Ports::AD_TYPE::REWARDED, _loadedSubscription);
        if (_closedSubscription) ads->UnsubscribeClosed(Game::Ports::AD_TYPE::REWARDED, _closedSubscription);
    }
    _loadedSubscription = _closedSubscription = 0;
    SubUnlockRandomItemButton::OnDestroy();
}

void UnlockRandomRewardedItemButton::UpdateButtonState() {
    Game::Ports::IAdsService* ads = Ads();
    // Both conditions must hold: a ready ad with no locked rewarded item in the category leaves
    // the button off, and so does a locked item without an ad.
    bool on = ads && ads->IsAdReady(Game::Ports::AD_TYPE::REWARDED);
    if (GetUnlockableItems(Game::TownType::Rewarded).empty()) on = false;
    SetInteractable(on);
}

void UnlockRandomRewardedItemButton::Onclick() {
    Game::Ports::IAdsService* ads = Ads();
    // Readiness is asked again here, since it may have changed since the last refresh.
    if (!ads || !ads->IsAdReady(Game::Ports::AD_TYPE::REWARDED)) return;
    SetInteractable(false);
    Engine::Ref<UnlockRandomRewardedItemButton> self(this);
    auto show = ads->ShowRewarded(Location, [self] {
        if (UnlockRandomRewardedItemButton* button = self.Get()) button->OnReward();
    });
    // With a closed subscription the event refreshes the button. Without one, the show's task is
    // awaited instead, which needs an active component to run the routine.
    if (!_closedSubscription && isActiveAndEnabled()) StartRoutine(RefreshWhenClosed(std::move(show)));
}

void UnlockRandomRewardedItemButton::OnReward() {
    // Candidates are gathered when the reward arrives, not at the click. The overload without
    // arguments is virtual and SubUnlockRandomRewardedItemButton limits it to the current page; if
    // it finds nothing, the whole active category is searched.
    Cells candidates = GetUnlockableItems();
    if (candidates.empty()) candidates = GetUnlockableItems(Game::TownType::Rewarded);
    if (candidates.empty() || !isActiveAndEnabled()) return;
    StartRoutine(UnlockRandomAnimation(std::move(candidates), nullptr));
}

Engine::Routine UnlockRandomRewardedItemButton::RefreshWhenClosed(Engine::Task<Game::Ports::AD_STATUS> show) {
    // The task's status is ignored: the button is refreshed whatever the outcome of the show.
    co_await std::move(show);
    UpdateButtonState();
}

void UnlockRandomRewardedItemButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UnlockRandomRewardedItemButton>()) return;
    SubUnlockRandomItemButton::RegisterType(registry);
    auto type = registry.Class<UnlockRandomRewardedItemButton>("Zarvex.Shop.UnlockRandomRewardedItemButton")
                    .Base<SubUnlockRandomItemButton>()
                    .Component();
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
