#pragma once
#include "engine/store/PreferenceStore.h"
#include "foundation/dates/IDateDataStore.h"

namespace Zarvex::Dates {

// The date package's values straight on the engine's preference store, in the local typed
// store's forms, so the values stay readable once that store serves them.
class PreferenceDateDataStore : public IDateDataStore {
public:
    explicit PreferenceDateDataStore(Engine::PreferenceStore& store) : _store(&store) {}

    bool HasDataKey(std::string_view key) override { return _store->HasKey(key); }
    bool GetBool(std::string_view key, bool defaultValue) override {
        return _store->GetInt(key, defaultValue ? 1 : 0) != 0;
    }
    void SetBool(std::string_view key, bool value) override { _store->SetInt(key, value ? 1 : 0); }
    std::optional<std::int64_t> GetLong(std::string_view key, std::int64_t defaultValue) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return _store->GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override { _store->SetString(key, value); }
    void DeleteKey(std::string_view key) override { _store->DeleteKey(key); }

    // A decimal 64-bit integer: an optional "-", then digits only, within range.
    static std::optional<std::int64_t> ParseDecimal(std::string_view text);

private:
    Engine::PreferenceStore* _store;
};

}  // namespace Zarvex::Dates
