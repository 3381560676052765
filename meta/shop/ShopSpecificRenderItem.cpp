/*
 * Picks the object that stands for a shop render record: the container's when the reference yields
 * one, otherwise the bare 3D object, which may be null.
 */
#include "meta/shop/ShopSpecificRenderItem.h"

#include "engine/core/GameObject.h"

namespace Zarvex::Shop {

Engine::GameObject* ShopSpecificRenderItem::rootObject() const {
    if (Shop3DItemContainer* box = container.Get()) return box->gameObject();
    return object3D.Get();
}

}  // namespace Zarvex::Shop
