#include "meta/shop/SubShopController.h"

#include <filesystem>

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "meta/shop/ShopItemDisplayer.h"
#include "meta/shop/ShopPreviewManager.h"
#include "meta/shop/SubShopItemUI.h"
#include "meta/shop/SubUnlockRandomCoinsItemButton.h"
#include "meta/shop/SubUnlockRandomRewardedItemButton.h"
#include "meta/shop/UnlockRandomItemButtonBridge.h"
#include "meta/shop/UnlockedItemsText.h"

namespace Zarvex::Shop {

SubShopController* SubShopController::Instance() {
    return dynamic_cast<SubShopController*>(ShopController::Instance());
}

SubShopItem* SubShopController::GetSubShopItem(std::string_view id) const {
    for (const auto& item : items)
        if (item && item->id == id) return dynamic_cast<SubShopItem*>(item.get());
    return nullptr;
}

std::vector<SubShopItem*> SubShopController::GetAllSubShopItem() const {
    std::vector<SubShopItem*> all;
    for (const auto& item : items) all.push_back(dynamic_cast<SubShopItem*>(item.get()));
    return all;
}

Game::Ports::IShopItems::Item SubShopController::View(const ShopItem& item) {
    Item view;
    view.id = item.id;
    view.categoryName = item.categoryName;
    view.objectName = item.Name();
    view.previewImage = item.previewImage;
    view.model = item.template_;
    if (const auto* sub = dynamic_cast<const SubShopItem*>(&item)) {
        view.trail = sub->trail;
        view.townType = sub->TownType;
    }
    view.unlocked = item.IsUnlocked();
    return view;
}

std::vector<Game::Ports::IShopItems::Item> SubShopController::Items() {
    std::vector<Item> all;
    for (const auto& item : items)
        if (item) all.push_back(View(*item));
    return all;
}

std::optional<Game::Ports::IShopItems::Item> SubShopController::GetSelectedItem(std::string_view category) {
    const ShopItem* selected = ShopController::GetSelectedItem(category);
    if (!selected) return std::nullopt;
    return View(*selected);
}

void SubShopController::OnCreate() {
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main();
    if (const Engine::TypeInfo* base = registry.Of<ShopItem>()) {
        const auto loaded = Engine::Resources::LoadedOfType(*base);
        for (auto& item : items) {
            if (!item || dynamic_cast<SubShopItem*>(item.get())) continue;
            for (const auto& asset : loaded) {
                if (asset.Object.get() != item.get()) continue;
                if (auto sub = Engine::Resources::Load<SubShopItem>(asset.Path)) {
                    sub->SetName(std::filesystem::path(asset.Path).filename().string());
                    item = sub;
                }
                break;
            }
        }
    }
    ShopController::OnCreate();
}

void SubShopController::ShowCategory(const ShopCategory* category) {
    ShopController::ShowCategory(category);
    if (!category) return;
    if (ShopPreviewManager* preview = ShopPreviewManager::Current())
        preview->SetAnimatorTriggerForCategory(category->name);
    for (const auto& item : items)
        if (item && item->categoryName == category->name)
            if (ShopItemUI* cell = item->shopItemUi.Get()) cell->UpdateUI();
}

void SubShopController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubShopController>()) return;
    ShopController::RegisterType(registry);
    SubShopItem::RegisterType(registry);
    SubShopItemUI::RegisterType(registry);
    SubUnlockRandomCoinsItemButton::RegisterType(registry);
    SubUnlockRandomRewardedItemButton::RegisterType(registry);
    UnlockRandomItemButtonBridge::RegisterType(registry);
    UnlockedItemsText::RegisterType(registry);
    ShopPreviewManager::RegisterType(registry);
    ShopItemDisplayer::RegisterType(registry);
    auto type = registry.Class<SubShopController>("SubShopController").Base<ShopController>().Component();
    type.AddableComponent();
    Game::Ports::IShopItems::SetProvider(
        []() -> Game::Ports::IShopItems* { return SubShopController::Instance(); });
}

}  // namespace Zarvex::Shop
