#include "meta/shop/ShopItem.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "meta/shop/ShopController.h"

namespace Zarvex::Shop {

bool ShopItem::Select() {
    ShopController* shop = ShopController::Instance();
    return shop && shop->SelectItem(this);
}

void ShopItem::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItem>()) return;
    GenericShopItem::RegisterType(registry);
    registry.Class<ShopItem>("Zarvex.Shop.ShopItem")
        .Base<GenericShopItem>()
        .Field("template", &ShopItem::template_);
}

}  // namespace Zarvex::Shop
