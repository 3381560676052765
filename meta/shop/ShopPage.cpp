#include "meta/shop/ShopPage.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void ShopPage::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopPage>()) return;
    registry.Class<ShopPage>("Zarvex.Shop.ShopPage")
        .Field("name", &ShopPage::name)
        .Field("index", &ShopPage::index);
}

}  // namespace Zarvex::Shop
