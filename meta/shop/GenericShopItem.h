#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "meta/shop/ShopItemSocialNetwork.h"
#include "meta/shop/ShopItemStatus.h"
#include "meta/shop/ShopItemType.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Shop {

struct ShopCategory;
class ShopItemUI;

// A shop item asset: its identity, picture, category and how a locked one is obtained. Its
// status is never stored: it is read from its stored owned flag and its category's selection.
class GenericShopItem {
public:
    static constexpr const char* UnlockedKeyPrefix = "ZarvexShopItemUnlocked-";
    static constexpr const char* NewItemKeyPrefix = "ZarvexShopShowUnlockNotificationUI-";
    static constexpr const char* RemainingRewardedKeyPrefix = "ZarvexShopItemRemainingRewarded-";

    GenericShopItem() = default;
    GenericShopItem(std::string id, std::string itemName, std::optional<Engine::Sprite> previewImage);
    virtual ~GenericShopItem() = default;

    std::string id;
    std::string itemName;
    std::string description;
    std::optional<Engine::Sprite> previewImage;
    Engine::Color spriteColor = Engine::Colors::White;
    Engine::Color spriteLockedColor = Engine::Colors::White;
    Engine::Color SpriteSelectedColor = Engine::Colors::White;
    bool useLockedSprite = false;
    std::optional<Engine::Sprite> lockedSprite;
    bool useSelectedSprite = false;
    std::optional<Engine::Sprite> selectedSprite;
    int pageIndex = 0;
    ShopItemType type = ShopItemType::Normal;
    ShopItemSocialNetwork socialNetwork = ShopItemSocialNetwork::Zarvex;
    int nbRewarded = 2;
    std::string categoryName = "Main";
    std::string customSubClassName;
    // The item's cell, linked by each build of the shop screen; none when its page was never built.
    Engine::Ref<ShopItemUI> shopItemUi;

    // Selected when it is its category's selection (the first category's when its own is
    // missing), else Unlocked or Locked by its stored owned flag.
    ShopItemStatus status() const;
    // Unlocked and Selected store the owned flag; Locked writes nothing (only Lock removes it).
    void setStatus(ShopItemStatus value);

    virtual std::string ToString() const { return id; }
    // The shop's category named categoryName, or null.
    virtual const ShopCategory* GetCategory() const;
    // The cell was tapped: an owned item is selected, a locked one handles its click.
    virtual void OnClick();
    virtual bool Unlock(bool displayNotificationUI);
    virtual bool Lock();
    virtual bool CanUnlock() const { return true; }
    // The stored owned flag (true for a selected item too).
    virtual bool IsUnlocked() const;
    virtual bool Select() = 0;
    virtual void ClickedLocked() = 0;
    // The cell's refresh, when the item has a cell.
    virtual void UpdateUI();
    // No ad here: a completed task holding IsUnlocked().
    virtual Engine::Task<bool> WatchRewarded(std::string source);
    virtual int GetRemainingRewardedToUnlock() const;

    // The stored new-item badge flag.
    bool IsNewlyUnlocked() const;
    // Stores (or deletes, for false) the new-item badge flag.
    void SetNewItemBadge(bool show);

    // The asset's object name (its resource file's name).
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The local store shared by every item, fetched at the first use; null without one.
    static DataCacheNS::DataCacheLocal* Store();

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    virtual void SetRemainingRewardedToUnlock(int value);

private:
    std::string _name;
};

}  // namespace Zarvex::Shop
