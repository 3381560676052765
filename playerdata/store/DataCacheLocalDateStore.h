#pragma once
#include "foundation/dates/IDateDataStore.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::DataCacheNS {

// The date package's values (install date, conversion flag, legacy record) through the local
// typed store.
class DataCacheLocalDateStore : public Dates::IDateDataStore {
public:
    explicit DataCacheLocalDateStore(DataCacheLocal& store) : _store(&store) {}

    // Points the date package at the registry's DataCacheLocal once it started with SUCCESS; none
    // while there is no registry, no such service or its start failed (the registry's error line).
    static void Install();

    bool HasDataKey(std::string_view key) override { return _store->HasDataKey(key); }
    bool GetBool(std::string_view key, bool defaultValue) override {
        return _store->GetBool(key, defaultValue);
    }
    void SetBool(std::string_view key, bool value) override { _store->SetBool(key, value); }
    // The store logs a text that is not a decimal number and answers the default.
    std::optional<std::int64_t> GetLong(std::string_view key, std::int64_t defaultValue) override {
        return _store->GetLong(key, defaultValue);
    }
    void SetLong(std::string_view key, std::int64_t value) override { _store->SetLong(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return _store->GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override { _store->SetString(key, value); }
    void DeleteKey(std::string_view key) override { _store->DeleteKey(key); }

private:
    DataCacheLocal* _store;
};

}  // namespace Zarvex::DataCacheNS
