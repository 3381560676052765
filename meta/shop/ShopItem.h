#pragma once
#include <functional>
#include <memory>

#include "meta/shop/GenericShopItem.h"

namespace Engine {
class Template;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// A shop item with its 3D object (for a skin, the model that carries SkinReferences); a locked
// one is obtained by its type: the shop's own handling, rewarded ads or a social page visit.
class ShopItem : public GenericShopItem {
public:
    static constexpr float SocialUnlockDelay = 0.5f;

    std::shared_ptr<const Engine::Template> template_;

    // Asks the shop to make it its category's selection.
    bool Select() override;
    // Starts the type's way of obtaining it and returns at once.
    void ClickedLocked() override;

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // Shows a rewarded ad placed "shop_" + id; onSuccess runs when the reward was earned. The
    // task holds whether the ad was shown to its end.
    Engine::Task<bool> WatchRewarded(std::function<void()> onSuccess);
    using GenericShopItem::WatchRewarded;
    // Opens the maker's page for socialNetwork in the browser, over https.
    void OpenSocial();
};

}  // namespace Zarvex::Shop
