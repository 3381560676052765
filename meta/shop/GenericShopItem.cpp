/*
 * Carries a shop item through locking and unlocking, with its owned flag, badge flag and remaining
 * rewarded count kept in the local store under a prefix plus the item's id, so items sharing an id
 * share that state. status() combines the owned flag with the shop's selection, and OnClick,
 * Unlock and Lock branch on it. Unlock and Lock change the store before they refresh the shop and
 * the cell, so a redraw can read the new state. Subclasses supply Select and ClickedLocked.
 */
#include "meta/shop/GenericShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shell/ShellLog.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopItemUI.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Shop {

using Shell::LogSource;
using Shell::ShellLog;

namespace {
// Null when there is no registry or no hub; Unlock then skips its reporting and still succeeds.
Ports::IAnalyticsHub* Analytics() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry) : nullptr;
}
}  // namespace

GenericShopItem::GenericShopItem(std::string id_, std::string itemName_,
                                 std::optional<Engine::Sprite> preview)
    : id(std::move(id_)), itemName(std::move(itemName_)), previewImage(std::move(preview)) {}

// Looked up at each use rather than held: a test process runs several registries in turn.
DataCacheNS::DataCacheLocal* GenericShopItem::Store() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
}

ShopItemStatus GenericShopItem::status() const {
    if (ShopController* shop = ShopController::Instance()) {
        const ShopItem* selected = shop->GetSelectedItem(categoryName);
        // The selection is checked before the store, so a selected item reads as Selected whatever
        // its flag says. Items with an empty id are kept out, since two of them would otherwise
        // match each other.
        if (selected && !selected->id.empty() && selected->id == id) return ShopItemStatus::Selected;
    }
    DataCacheNS::DataCacheLocal* store = Store();
    // With no store the item reads as Locked.
    return store && store->GetBool(UnlockedKeyPrefix + id, false) ? ShopItemStatus::Unlocked
                                                                  : ShopItemStatus::Locked;
}

// Selected stores the same flag as Unlocked and does not change the shop's selection.
void GenericShopItem::setStatus(ShopItemStatus value) {
    if (value == ShopItemStatus::Locked) return;
    if (DataCacheNS::DataCacheLocal* store = Store()) store->SetBool(UnlockedKeyPrefix + id, true);
}

const ShopCategory* GenericShopItem::GetCategory() const {
    ShopController* shop = ShopController::Instance();
    return shop ? shop->GetCategory(categoryName) : nullptr;
}

bool GenericShopItem::IsUnlocked() const {
    DataCacheNS::DataCacheLocal* store = Store();
    return store && store->GetBool(UnlockedKeyPrefix + id, false);
}

bool GenericShopItem::IsNewlyUnlocked() const {
    DataCacheNS::DataCacheLocal* store = Store();
    return store && store->GetBool(NewItemKeyPrefix + id, false);
}

void GenericShopItem::SetNewItemBadge(bool show) {
    if (DataCacheNS::DataCacheLocal* store = Store()) store->SetBool(NewItemKeyPrefix + id, show);
}

void GenericShopItem::OnClick() {
    ShellLog::Log(LogSource::Shop, "Item cell clicked: " + id);
    // An item that is already selected also goes to Select, so overrides have to cope with a
    // repeated tap.
    if (status() == ShopItemStatus::Locked)
        ClickedLocked();
    else
        Select();
}

// True means the item is owned on return, including when it was owned before; in that case no
// badge, analytics or event follows. False means CanUnlock refused or there was no store, and
// nothing was changed.
bool GenericShopItem::Unlock(bool displayNotificationUI) {
    if (status() != ShopItemStatus::Locked) {
        ShellLog::Log(LogSource::Shop, "Item already unlocked" + id);
        return true;
    }
    if (!CanUnlock()) {
        ShellLog::Log(LogSource::Shop, "Item not unlockable: Can not unlock " + id);
        return false;
    }
    DataCacheNS::DataCacheLocal* store = Store();
    // Checked before any display or event, so an unlock that cannot be saved is never announced.
    if (!store) {
        ShellLog::LogError(LogSource::Shop, "No local store: the item " + id + " stays locked");
        return false;
    }
    store->SetBool(UnlockedKeyPrefix + id, true);
    ShopItemUI* cell = shopItemUi.Get();
    if (cell) {
        cell->EnableNewItemNotificationUI(displayNotificationUI);
        // A cell on screen shows its badge only at its next refresh.
        if (cell->gameObject()->activeInHierarchy())
            if (Engine::GameObject* badge = cell->notificationUIImage.Get()) badge->SetActive(false);
    } else {
        // With no cell to go through, the badge flag is stored directly, where IsNewlyUnlocked
        // reads it.
        SetNewItemBadge(displayNotificationUI);
    }
    setStatus(ShopItemStatus::Unlocked);
    ShopController* shop = ShopController::Instance();
    if (shop) shop->UpdateShopUI(false);
    UpdateUI();
    ShellLog::Log(LogSource::Shop, "Item Unlocked: " + id);
    if (Ports::IAnalyticsHub* analytics = Analytics()) {
        Ports::IAnalyticsHub::ParamDict parameters{{"item", id}};
        analytics->SendEvent("shop unlocked item", 1.0f, &parameters);
        // Counted after the flag is stored, so this item is included when the shop lists it: three
        // owned before gives 4. Null entries add nothing, and without a shop the count sent is 0.
        int owned = 0;
        if (shop)
            for (const auto& item : shop->GetAllItems()) owned += item && item->IsUnlocked() ? 1 : 0;
        analytics->SetUserProperty("nb items unlocked", owned);
    }
    // Raised last, so listeners find the owned flag stored and the shop already refreshed.
    if (shop) shop->OnItemUnlocked.Invoke(id);
    return true;
}

bool GenericShopItem::Lock() {
    const ShopItemStatus current = status();
    if (current == ShopItemStatus::Locked) {
        ShellLog::Log(LogSource::Shop, "Item already locked" + id);
        return true;
    }
    ShopController* shop = ShopController::Instance();
    // The selection moves to the category's default before the flag is deleted; if it stayed here,
    // status() would go on answering Selected for an item no longer owned.
    if (current == ShopItemStatus::Selected && shop) shop->SelectDefaultItem(GetCategory());
    // The badge goes first, so that no badge key is left behind once the item is locked.
    if (ShopItemUI* cell = shopItemUi.Get()) cell->EnableNewItemNotificationUI(false);
    if (DataCacheNS::DataCacheLocal* store = Store()) {
        store->DeleteKey(UnlockedKeyPrefix + id);
        // Deleted here as well, because an item without a cell had no badge call above.
        store->DeleteKey(NewItemKeyPrefix + id);
    }
    if (shop) shop->UpdateShopUI(false);
    UpdateUI();
    return true;
}

void GenericShopItem::UpdateUI() {
    if (ShopItemUI* cell = shopItemUi.Get()) cell->UpdateUI();
}

Engine::Task<bool> GenericShopItem::WatchRewarded(std::string /*source*/) {
    return Engine::Tasks::FromResult(IsUnlocked());
}

// Rewarded derives its answer from the owned flag, 1 or 0, with no count stored. MultiRewarded
// reads the stored count and falls back to nbRewarded: with nbRewarded 3 and nothing stored it
// gives 3, and after a stored 2 it gives 2. Other types give 0 even while locked.
int GenericShopItem::GetRemainingRewardedToUnlock() const {
    switch (type) {
        case ShopItemType::Rewarded:
            return IsUnlocked() ? 0 : 1;
        case ShopItemType::MultiRewarded: {
            DataCacheNS::DataCacheLocal* store = Store();
            return store ? store->GetInt(RemainingRewardedKeyPrefix + id, nbRewarded) : nbRewarded;
        }
        default:
            return 0;
    }
}

// The value is stored as given, with no range check, and the cell receives it directly rather than
// reading it back. Only MultiRewarded items return it from GetRemainingRewardedToUnlock.
void GenericShopItem::SetRemainingRewardedToUnlock(int value) {
    if (DataCacheNS::DataCacheLocal* store = Store()) store->SetInt(RemainingRewardedKeyPrefix + id, value);
    if (ShopItemUI* cell = shopItemUi.Get()) cell->SetMultiRewardedCount(value);
}

void GenericShopItem::RegisterType(Engine::TypeRegistry& registry) {
    // Makes repeated registration harmless. The two types registered next are those of the type
    // and socialNetwork fields, and they go in ahead of the class that uses them. The cell link is
    // not registered, as each build of the screen sets it anew.
    if (registry.Of<GenericShopItem>()) return;
    RegisterShopItemTypeType(registry);
    RegisterShopItemSocialNetworkType(registry);
    registry.Class<GenericShopItem>("Zarvex.Shop.GenericShopItem")
        .Field("id", &GenericShopItem::id)
        .Field("itemName", &GenericShopItem::itemName)
        .Field("description", &GenericShopItem::description)
        .Field("previewImage", &GenericShopItem::previewImage)
        .Field("spriteColor", &GenericShopItem::spriteColor)
        .Field("spriteLockedColor", &GenericShopItem::spriteLockedColor)
        .Field("SpriteSelectedColor", &GenericShopItem::SpriteSelectedColor)
        .Field("useLockedSprite", &GenericShopItem::useLockedSprite)
        .Field("lockedSprite", &GenericShopItem::lockedSprite)
        .Field("useSelectedSprite", &GenericShopItem::useSelectedSprite)
        .Field("selectedSprite", &GenericShopItem::selectedSprite)
        .Field("pageIndex", &GenericShopItem::pageIndex)
        .Field("type", &GenericShopItem::type)
        .Field("socialNetwork", &GenericShopItem::socialNetwork)
        .Field("nbRewarded", &GenericShopItem::nbRewarded)
        .Field("categoryName", &GenericShopItem::categoryName)
        .Field("customSubClassName", &GenericShopItem::customSubClassName);
}

}  // namespace Zarvex::Shop
