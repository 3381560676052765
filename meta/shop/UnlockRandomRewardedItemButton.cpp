#include "meta/shop/UnlockRandomRewardedItemButton.h"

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

void UnlockRandomRewardedItemButton::UpdateButtonState() {
    Game::Ports::IAdsService* ads = Ads();
    bool on = ads && ads->IsAdReady(Game::Ports::AD_TYPE::REWARDED);
    if (GetUnlockableItems(Game::TownType::Rewarded).empty()) on = false;
    SetInteractable(on);
}

void UnlockRandomRewardedItemButton::Onclick() {
    Game::Ports::IAdsService* ads = Ads();
    if (!ads || !ads->IsAdReady(Game::Ports::AD_TYPE::REWARDED)) return;
    SetInteractable(false);
    Engine::Ref<UnlockRandomRewardedItemButton> self(this);
    auto show = ads->ShowRewarded(Location, [self] {
        if (UnlockRandomRewardedItemButton* button = self.Get()) button->OnReward();
    });
    if (isActiveAndEnabled()) StartRoutine(RefreshWhenClosed(std::move(show)));
}

void UnlockRandomRewardedItemButton::OnReward() {
    Cells candidates = GetUnlockableItems();
    if (candidates.empty()) candidates = GetUnlockableItems(Game::TownType::Rewarded);
    if (candidates.empty() || !isActiveAndEnabled()) return;
    StartRoutine(UnlockRandomAnimation(std::move(candidates), nullptr));
}

Engine::Routine UnlockRandomRewardedItemButton::RefreshWhenClosed(Engine::Task<Game::Ports::AD_STATUS> show) {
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
