#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "meta/preview3d/RenderObjectData.h"
#include "meta/shop/Shop3DItemContainer.h"
#include "meta/shop/ShopItemStatus.h"

namespace Zarvex::Shop {

// The render record of one shop item in one status; with a container, the container is what
// is shown and placed.
class ShopSpecificRenderItem : public Preview3D::RenderObjectData {
public:
    ShopSpecificRenderItem(std::string id, Preview3D::Renderer3DController* rendererController)
        : RenderObjectData(std::move(id), rendererController) {}

    ShopItemStatus status = ShopItemStatus::Locked;
    Engine::Ref<Shop3DItemContainer> container;
    std::shared_ptr<const Engine::Template> containerTemplate;

    Engine::GameObject* rootObject() const override;
};

}  // namespace Zarvex::Shop
