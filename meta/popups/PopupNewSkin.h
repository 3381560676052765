#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "meta/popups/Popup.h"

namespace Engine {
class Image;
class RawImage;
}  // namespace Engine
namespace Zarvex::Shop {
class ShopItem;
}

namespace Zarvex::Popups {

// The manager's announcement of an item just unlocked outside the shop: it holds the latest
// such item until it is hidden. Items unlocked while the shop is open are not announced.
// Main thread only.
class PopupNewSkin : public Popup {
public:
    Engine::Ref<Engine::Image> image2D;
    Engine::Ref<Engine::Animator> animator2D;
    Engine::Ref<Engine::RawImage> image3D;

    // Follows the shop's unlocks and its opening and closing.
    void Init() override;
    void Show() override;
    void Hide() override;
    // An item to announce, then the base test.
    bool CanBeShown() override;
    virtual void ItemUnlocked(const std::string& id);
    void LockItemsRegistration() { _itemsRegistrationLocked = true; }
    void UnlockItemsRegistration() { _itemsRegistrationLocked = false; }

    // The item to announce, or null.
    Shop::ShopItem* UnlockedItem() const;

    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    bool _itemsRegistrationLocked = false;
    std::string _unlockedItem;
    int _unlockedListener = 0;
    int _openListener = 0;
    int _closeListener = 0;
};

}  // namespace Zarvex::Popups
