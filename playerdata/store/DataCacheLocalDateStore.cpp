/*
 * Gives the date package a locator that resolves the registry's store at each call and wraps it in
 * a shared adapter.
 */
#include "playerdata/store/DataCacheLocalDateStore.h"

#include <memory>

#include "foundation/dates/DateDataStoreLocator.h"
#include "foundation/services/ServicesManager.h"

namespace Zarvex::DataCacheNS {

void DataCacheLocalDateStore::Install() {
    Dates::DateDataStoreLocator::SetLocator([]() -> Dates::IDateDataStore* {
        static DataCacheLocal* wrapped = nullptr;
        static std::unique_ptr<DataCacheLocalDateStore> adapter;
        auto* registry = Services::ServicesManager::Instance();
        // With the status check: a store whose start failed is not used.
        DataCacheLocal* store = registry ? registry->GetService<DataCacheLocal>() : nullptr;
        if (!store) return nullptr;
        // The adapter is rebuilt when the registry returns a different store, since it holds a raw
        // pointer to the old one; otherwise the same adapter is returned.
        if (store != wrapped) {
            adapter = std::make_unique<DataCacheLocalDateStore>(*store);
            wrapped = store;
        }
        return adapter.get();
    });
}

}  // namespace Zarvex::DataCacheNS
