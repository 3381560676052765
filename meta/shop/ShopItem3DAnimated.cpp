/*
 * Builds an animated 3D item with its picture and registers its controllers and triggers on top of
 * the fields that ShopItem3D registers.
 */
#include "meta/shop/ShopItem3DAnimated.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

// The ShopItem3D constructor takes no picture and passes nullopt on, so the preview is stored once
// the base is built. A nullopt preview leaves the item without a picture.
ShopItem3DAnimated::ShopItem3DAnimated(std::string id_, std::string itemName_,
                                       std::optional<Engine::Sprite> preview, TemplatePtr object, float x,
                                       float y, float z)
    : ShopItem3D(std::move(id_), std::move(itemName_), std::move(object), x, y, z) {
    previewImage = std::move(preview);
}

void ShopItem3DAnimated::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItem3DAnimated>()) return;
    // Registers the whole base chain, including the camera settings type, before Base names
    // ShopItem3D.
    ShopItem3D::RegisterType(registry);
    // Each string repeats its member's spelling, overrideGlobalnimatorTriggers included; a lookup
    // by name must use the same spelling.
    registry.Class<ShopItem3DAnimated>("Zarvex.Shop.ShopItem3DAnimated")
        .Base<ShopItem3D>()
        .Field("selectedAnimatorController", &ShopItem3DAnimated::selectedAnimatorController)
        .Field("cellAnimatorController", &ShopItem3DAnimated::cellAnimatorController)
        .Field("overrideGlobalnimatorTriggers", &ShopItem3DAnimated::overrideGlobalnimatorTriggers)
        .Field("selectedUnlockedTrigger", &ShopItem3DAnimated::selectedUnlockedTrigger)
        .Field("selectedLockedTrigger", &ShopItem3DAnimated::selectedLockedTrigger)
        .Field("cellUnlockedTrigger", &ShopItem3DAnimated::cellUnlockedTrigger)
        .Field("cellUnlockingTrigger", &ShopItem3DAnimated::cellUnlockingTrigger)
        .Field("cellLockedTrigger", &ShopItem3DAnimated::cellLockedTrigger)
        .Field("animate3DObject", &ShopItem3DAnimated::animate3DObject)
        .Field("object3DUnlockedTrigger", &ShopItem3DAnimated::object3DUnlockedTrigger)
        .Field("object3DUnlockingTrigger", &ShopItem3DAnimated::object3DUnlockingTrigger)
        .Field("object3DLockedTrigger", &ShopItem3DAnimated::object3DLockedTrigger);
}

}  // namespace Zarvex::Shop
