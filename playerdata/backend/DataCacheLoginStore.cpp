/*
 * Forwards the login's reads and writes to the local data store that the services registry holds
 * at that moment. Each method asks Local for the store again and keeps no pointer, so a store that
 * appears, goes or is replaced between calls needs no handling by the caller.
 */
#include "playerdata/backend/DataCacheLoginStore.h"

#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Api {
namespace {

// Null when there is no registry or when it has no such service; callers must test the result
// before use.
DataCacheNS::DataCacheLocal* Local() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<DataCacheNS::DataCacheLocal>() : nullptr;
}

}  // namespace

bool DataCacheLoginStore::IsAvailable() {
    return Local() != nullptr;
}

std::string DataCacheLoginStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto* store = Local();
    if (!store) return std::string(defaultValue);
    // Passing nullopt lets the store report a missing value as none, and the caller's default is
    // filled in here.
    return store->GetString(key, std::nullopt).value_or(std::string(defaultValue));
}

void DataCacheLoginStore::SetString(std::string_view key, std::string_view value) {
    if (auto* store = Local()) store->SetString(key, value);
}

bool DataCacheLoginStore::GetBool(std::string_view key, bool defaultValue) {
    auto* store = Local();
    return store ? store->GetBool(key, defaultValue) : defaultValue;
}

void DataCacheLoginStore::SetBool(std::string_view key, bool value) {
    if (auto* store = Local()) store->SetBool(key, value);
}

std::optional<std::vector<std::string>> DataCacheLoginStore::GetStringList(std::string_view key) {
    auto* store = Local();
    // The key test comes first, so an absent list gives none without an attempt to read it.
    if (!store || !store->HasDataKey(key)) return std::nullopt;
    // An unreadable list is logged by the store and read as absent.
    auto list = store->GetObject<std::vector<std::string>>(key);
    if (!list) return std::nullopt;
    return *list;
}

void DataCacheLoginStore::SetStringList(std::string_view key, const std::vector<std::string>& values) {
    // The store takes a shared object, so it gets its own copy and the caller's vector stays
    // independent.
    if (auto* store = Local()) store->SetObject(key, std::make_shared<std::vector<std::string>>(values));
}

void DataCacheLoginStore::DeleteKey(std::string_view key) {
    if (auto* store = Local()) store->DeleteKey(key);
}

void DataCacheLoginStore::Save() {
    if (auto* store = Local()) store->Save();
}

}  // namespace Zarvex::Api
