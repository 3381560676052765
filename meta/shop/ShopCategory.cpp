/*
 * A category handles its requests by looking itself up by name in the live shop, so a copy of it
 * works as well as the shop's own entry.
 */
#include "meta/shop/ShopCategory.h"

#include <cctype>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "meta/shop/CategoryScrollViewManager.h"
#include "meta/shop/ShopController.h"

namespace Zarvex::Shop {

// `name` is declared before `saveKey`, so it is already filled when SaveKeyFor reads it.
ShopCategory::ShopCategory(std::string name_) : name(std::move(name_)), saveKey(SaveKeyFor(name)) {}

std::string ShopCategory::SaveKeyFor(const std::string& name) {
    if (name == MAIN_CATEGORY_NAME) return MAIN_CATEGORY_KEY;
    std::string key;
    // "Gold Skins" gives "gold_skins". The unsigned char keeps bytes above 127 in the range the
    // cctype calls accept.
    for (unsigned char c : name) key += std::isspace(c) ? '_' : static_cast<char>(std::tolower(c));
    return key;
}

void ShopCategory::Show() const {
    if (ShopController* shop = ShopController::Instance()) shop->ShowCategory(shop->GetCategory(name));
}

ShopItem* ShopCategory::GetSelectedItem() const {
    ShopController* shop = ShopController::Instance();
    // If the name is not found, the shop receives null and answers for its first category.
    return shop ? shop->GetSelectedItem(shop->GetCategory(name)) : nullptr;
}

void ShopCategory::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopCategory>()) return;
    ShopPage::RegisterType(registry);
    registry.Class<ShopCategory>("Zarvex.Shop.ShopCategory")
        .Field("name", &ShopCategory::name)
        .Field("saveKey", &ShopCategory::saveKey)
        .Field("template", &ShopCategory::template_)
        .Field("pages", &ShopCategory::pages)
        .Field("toggleButtonSprite", &ShopCategory::toggleButtonSprite);
}

}  // namespace Zarvex::Shop
