/*
 * Registers the component that tells where a page's cells go, with its cellsHolder as a field, so
 * that a page template can carry the reference.
 */
#include "meta/shop/ShopPageUIRefs.h"

#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void ShopPageUIRefs::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopPageUIRefs>()) return;
    auto type = registry.Class<ShopPageUIRefs>("Zarvex.Shop.ShopPageUIRefs")
                    .Component()
                    .Field("cellsHolder", &ShopPageUIRefs::cellsHolder);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
