#pragma once
#include "meta/shop/GenericShopItem.h"

namespace Zarvex::Shop {

// An item shown by its picture only: an asset kind that no shop operation uses.
class ShopItem2D : public GenericShopItem {
public:
    using GenericShopItem::GenericShopItem;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
