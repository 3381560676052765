#pragma once

namespace Engine {
class Animator;
class RawImage;
}  // namespace Engine
namespace Game {
class SkinReferences;
}
namespace Zarvex::Shop {
class ShopItem;
}

namespace Zarvex::Popups {

// A shop item drawn, as it looks once owned, into a popup's raw image through the shop's render
// manager, and the model being drawn. Nothing happens without an item, a raw image or a shop.
// Main thread only.
class PopupItemPreview {
public:
    // Enables the raw image, then draws the item into it.
    static void Start(Shop::ShopItem* item, Engine::RawImage* rawImage);
    static void Stop(Shop::ShopItem* item, Engine::RawImage* rawImage);
    // The first animator of the drawn model, or null.
    static Engine::Animator* FirstAnimator(Shop::ShopItem* item);
    // The drawn model's skin references, or null (not a skin, or not drawn).
    static Game::SkinReferences* Skin(Shop::ShopItem* item);
    // After the preview's wait: the model's animator plays "PreviewTrail" in real time and the
    // skin's chest-room parts are hidden.
    static void PlayPreview(Shop::ShopItem* item);
    // The animator back on scaled time and reset, the skin's parts shown again.
    static void EndPreview(Shop::ShopItem* item);
};

}  // namespace Zarvex::Popups
