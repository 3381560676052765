/*
 * Builds a 3D item from its template and camera offset, and registers its templates, containers
 * and camera settings by field name.
 */
#include "meta/shop/ShopItem3D.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"

namespace Zarvex::Shop {

ShopItem3D::ShopItem3D(std::string id_, std::string itemName_, TemplatePtr object, float x, float y, float z)
    : GenericShopItem(std::move(id_), std::move(itemName_), std::nullopt), template_(std::move(object)) {
    // The member's initializer has already made the settings object, so it can be written here.
    // Only the offset changes: overrideGlobalCameraSettings stays false.
    cameraSettings->offset = {x, y, z};
}

void ShopItem3D::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItem3D>()) return;
    GenericShopItem::RegisterType(registry);
    // The cameraSettings field below points at this type, so it is registered first.
    Preview3D::CameraSettings::RegisterType(registry);
    // The renderers cache and its order list are left out: they hold runtime records, not item
    // data.
    registry.Class<ShopItem3D>("Zarvex.Shop.ShopItem3D")
        .Base<GenericShopItem>()
        .Field("template", &ShopItem3D::template_)
        .Field("useLockedTemplate", &ShopItem3D::useLockedTemplate)
        .Field("lockedTemplate", &ShopItem3D::lockedTemplate)
        .Field("useSelectedTemplate", &ShopItem3D::useSelectedTemplate)
        .Field("selectedTemplate", &ShopItem3D::selectedTemplate)
        .Field("overrideGlobalCameraSettings", &ShopItem3D::overrideGlobalCameraSettings)
        .Field("cameraSettings", &ShopItem3D::cameraSettings)
        .Field("overrideGlobal3DItemContainers", &ShopItem3D::overrideGlobal3DItemContainers)
        .Field("selected3DItemContainer", &ShopItem3D::selected3DItemContainer)
        .Field("unlocked3DItemContainer", &ShopItem3D::unlocked3DItemContainer)
        .Field("locked3DItemContainer", &ShopItem3D::locked3DItemContainer);
}

}  // namespace Zarvex::Shop
