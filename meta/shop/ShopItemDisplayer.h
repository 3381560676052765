#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class RawImage;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

class ShopItem;

// Shows one shop item in its owned look in an image and a raw image of any screen, while enabled.
class ShopItemDisplayer : public Engine::Component {
public:
    std::shared_ptr<ShopItem> item;
    Engine::Ref<Engine::Image> img;
    Engine::Ref<Engine::RawImage> rawImg;

    // The old item stops drawing; the new one draws at once when the displayer is shown.
    void SetItem(const std::shared_ptr<ShopItem>& newItem);

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void Draw();
};

}  // namespace Zarvex::Shop
