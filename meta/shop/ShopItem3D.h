#pragma once
#include <map>
#include <memory>

#include "meta/preview3d/CameraSettings.h"
#include "meta/shop/GenericShopItem.h"
#include "meta/shop/ShopSpecificRenderItem.h"

namespace Engine {
class Template;
}

namespace Zarvex::Shop {

// An item with a 3D object per status, the containers it is placed in and its camera framing;
// it caches its render records, one per status.
class ShopItem3D : public GenericShopItem {
public:
    using TemplatePtr = std::shared_ptr<const Engine::Template>;

    ShopItem3D() = default;
    ShopItem3D(std::string id, std::string itemName, TemplatePtr object, float x, float y, float z);

    TemplatePtr template_;
    bool useLockedTemplate = false;
    TemplatePtr lockedTemplate;
    bool useSelectedTemplate = false;
    TemplatePtr selectedTemplate;
    bool overrideGlobalCameraSettings = false;
    std::shared_ptr<Preview3D::CameraSettings> cameraSettings = std::make_shared<Preview3D::CameraSettings>();
    bool overrideGlobal3DItemContainers = false;
    TemplatePtr selected3DItemContainer;
    TemplatePtr unlocked3DItemContainer;
    TemplatePtr locked3DItemContainer;
    // Emptied by the shop before each build of the cells.
    std::map<ShopItemStatus, std::shared_ptr<ShopSpecificRenderItem>> renderers;
    // The statuses in the order they were cached: the similar-record lookup walks them so.
    std::vector<ShopItemStatus> renderersOrder;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
