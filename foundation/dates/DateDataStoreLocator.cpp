#include "foundation/dates/DateDataStoreLocator.h"

#include <memory>

#include "engine/store/PreferenceStore.h"
#include "foundation/dates/PreferenceDateDataStore.h"

namespace Zarvex::Dates {

namespace {

DateDataStoreLocator::Locator& CurrentLocator() {
    static DateDataStoreLocator::Locator locator;
    return locator;
}

IDateDataStore* RunningPreferenceStore() {
    static Engine::PreferenceStore* wrapped = nullptr;
    static std::unique_ptr<PreferenceDateDataStore> adapter;
    Engine::PreferenceStore* store = Engine::PreferenceStore::Instance();
    if (!store) return nullptr;
    if (store != wrapped) {
        adapter = std::make_unique<PreferenceDateDataStore>(*store);
        wrapped = store;
    }
    return adapter.get();
}

}  // namespace

IDateDataStore* DateDataStoreLocator::Find() {
    auto& locator = CurrentLocator();
    return locator ? locator() : RunningPreferenceStore();
}

void DateDataStoreLocator::SetLocator(Locator locator) {
    CurrentLocator() = std::move(locator);
}

}  // namespace Zarvex::Dates
