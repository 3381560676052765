#include "meta/shop/GenericShopItem.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "meta/shop/ShopController.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Shop {

namespace {
DataCacheNS::DataCacheLocal* Store() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
}
}  // namespace

ShopItemStatus GenericShopItem::status() const {
    if (ShopController* shop = ShopController::Instance()) {
        const ShopItem* selected = shop->GetSelectedItem(categoryName);
        if (selected && selected->id == id) return ShopItemStatus::Selected;
    }
    DataCacheNS::DataCacheLocal* store = Store();
    return store && store->GetBool(UnlockedKeyPrefix + id, false) ? ShopItemStatus::Unlocked
                                                                  : ShopItemStatus::Locked;
}

bool GenericShopItem::IsUnlocked() const {
    return status() != ShopItemStatus::Locked;
}

bool GenericShopItem::Unlock(bool /*displayNotificationUI*/) {
    if (status() != ShopItemStatus::Locked) {
        Engine::Debug::Log("Item already unlocked" + id);
        return true;
    }
    DataCacheNS::DataCacheLocal* store = Store();
    if (!store) {
        Engine::Debug::LogError("[Shop] No local store: the item '" + id + "' stays locked.");
        return false;
    }
    store->SetBool(UnlockedKeyPrefix + id, true);
    return true;
}

void GenericShopItem::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<GenericShopItem>()) return;
    registry.Class<GenericShopItem>("Zarvex.Shop.GenericShopItem")
        .Field("id", &GenericShopItem::id)
        .Field("itemName", &GenericShopItem::itemName)
        .Field("description", &GenericShopItem::description)
        .Field("previewImage", &GenericShopItem::previewImage)
        .Field("categoryName", &GenericShopItem::categoryName);
}

}  // namespace Zarvex::Shop
