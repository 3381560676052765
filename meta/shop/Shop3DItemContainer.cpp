/*
 * Registers the component with the reflection registry, once however often it is called, so that
 * `holder` can be set as data and the component can be added to objects.
 */
#include "meta/shop/Shop3DItemContainer.h"

#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void Shop3DItemContainer::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<Shop3DItemContainer>()) return;
    auto type = registry.Class<Shop3DItemContainer>("Zarvex.Shop.Shop3DItemContainer")
                    .Component()
                    .Field("holder", &Shop3DItemContainer::holder);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
