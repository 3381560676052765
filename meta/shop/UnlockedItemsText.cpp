/*
 * Shows how many items of one category and town type are unlocked out of how many exist. Enabling
 * recounts and then listens for unlocks; disabling stops listening. Each matching unlock triggers
 * a full recount, so no running total has to be kept in step.
 */
#include "meta/shop/UnlockedItemsText.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Shop {

namespace {

SubShopController* Shop() {
    return dynamic_cast<SubShopController*>(ShopController::Existing());
}

}  // namespace

void UnlockedItemsText::Awake() {
    _text = GetComponent<Engine::Text>();
}

void UnlockedItemsText::OnEnable() {
    // Catches up on items unlocked while this text was disabled and not listening.
    UpdateCount();
    if (SubShopController* shop = Shop()) {
        Engine::Ref<UnlockedItemsText> self(this);
        _listener = shop->OnItemUnlocked.AddListener([self](std::string id) {
            if (UnlockedItemsText* text = self.Get()) text->OnItemUnlocked(id);
        });
        _listened = shop;
    }
}

void UnlockedItemsText::OnDisable() {
    // The listener is removed from the shop it was added to, which need not be the one a fresh
    // lookup would give. If that shop is gone, only the fields are reset.
    if (auto* shop = dynamic_cast<ShopController*>(_listened.Get()))
        shop->OnItemUnlocked.RemoveListener(_listener);
    _listened = {};
    _listener = -1;
}

void UnlockedItemsText::OnItemUnlocked(const std::string& id) {
    SubShopController* shop = Shop();
    SubShopItem* item = shop ? shop->GetSubShopItem(id) : nullptr;
    // Unlocks in other categories or town types can't change this count and are ignored.
    if (item && item->TownType == type && item->categoryName == category) UpdateCount();
}

void UnlockedItemsText::UpdateCount() {
    Engine::Text* text = _text.Get();
    SubShopController* shop = Shop();
    if (!text || !shop) return;
    int owned = 0;
    int total = 0;
    // Five matching items with two unlocked give "2/5"; no match gives "0/0".
    for (SubShopItem* item : shop->GetAllSubShopItem())
        if (item->categoryName == category && item->TownType == type) {
            ++total;
            owned += item->IsUnlocked() ? 1 : 0;
        }
    text->SetText(std::to_string(owned) + "/" + std::to_string(total));
}

void UnlockedItemsText::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UnlockedItemsText>()) return;
    auto type = registry.Class<UnlockedItemsText>("UnlockedItemsText")
                    .Component()
                    .Field("category", &UnlockedItemsText::category)
                    .Field("type", &UnlockedItemsText::type);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
