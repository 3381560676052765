#include "meta/shop/ShopCategory.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void ShopCategory::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopCategory>()) return;
    registry.Class<ShopCategory>("Zarvex.Shop.ShopCategory")
        .Field("name", &ShopCategory::name)
        .Field("saveKey", &ShopCategory::saveKey);
}

}  // namespace Zarvex::Shop
