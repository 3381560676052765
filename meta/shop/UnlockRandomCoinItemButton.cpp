/*
 * Sells a random unlock for coins at a price that depends on how many coin items the active
 * category already has unlocked. UpdateButtonState recounts them into _currentIndex, and Onclick
 * charges the entry at that index, so the state must be refreshed after an unlock; the roulette
 * does this at its end.
 */
#include "meta/shop/UnlockRandomCoinItemButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinsController.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Shop {

void UnlockRandomCoinItemButton::OnEnable() {
    // The base fetches the button first; without it the parent object can't be reached and its
    // visibility stays as it was.
    SubUnlockRandomItemButton::OnEnable();
    UpdateButtonState();
}

void UnlockRandomCoinItemButton::Start() {
    UpdateButtonState();
}

void UnlockRandomCoinItemButton::UpdateButtonState() {
    SetInteractable(true);
    // Recounted from zero on each refresh: with two coin items unlocked the index ends at 2 and
    // the third price, Costs[2], applies.
    _currentIndex = 0;
    auto* shop = dynamic_cast<SubShopController*>(ShopController::Existing());
    const ShopCategory* active = shop ? shop->GetActiveCategory() : nullptr;
    if (active)
        for (SubShopItem* item : shop->GetAllSubShopItem())
            if (item->categoryName == active->name && item->TownType == Game::TownType::Coins &&
                item->IsUnlocked())
                ++_currentIndex;
    if (Engine::Button* b = button())
        if (Engine::Transform* parent = b->gameObject()->transform()->parent())
            parent->gameObject()->SetActive(!GetUnlockableItems(Game::TownType::Coins).empty());
    if (_currentIndex < static_cast<int>(Costs.size()))
        if (Engine::Text* text = priceText.Get())
            text->SetText(std::to_string(Costs[static_cast<std::size_t>(_currentIndex)]));
}

void UnlockRandomCoinItemButton::Onclick() {
    if (_currentIndex >= static_cast<int>(Costs.size())) return;
    Cells candidates = GetUnlockableItems(Game::TownType::Coins);
    if (candidates.empty()) return;
    Game::CoinsController* wallet = Game::CoinsController::Instance();
    // The payment is the last check, so no coins are spent when the prices are exhausted or
    // nothing is left to unlock.
    if (!wallet || !wallet->BuyCoins(Costs[static_cast<std::size_t>(_currentIndex)], "unlock coins")) return;
    // Blocks a second purchase until UpdateButtonState, run at the end of the roulette, enables
    // the button again.
    SetInteractable(false);
    StartRoutine(UnlockRandomAnimation(std::move(candidates), nullptr));
}

void UnlockRandomCoinItemButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UnlockRandomCoinItemButton>()) return;
    SubUnlockRandomItemButton::RegisterType(registry);
    auto type = registry.Class<UnlockRandomCoinItemButton>("Zarvex.Shop.UnlockRandomCoinItemButton")
                    .Base<SubUnlockRandomItemButton>()
                    .Component()
                    .Field("Costs", &UnlockRandomCoinItemButton::Costs)
                    .Field("priceText", &UnlockRandomCoinItemButton::priceText);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
