/*
 * Adapts a preference store to the date package's storage interface, keeping booleans as the
 * integers 0 and 1 and 64-bit integers as decimal text.
 */
#pragma once
#include <charconv>
#include <optional>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "foundation/dates/IDateDataStore.h"

namespace DatesTest {

// The date package's values straight on a preference store, in the local typed store's forms,
// for tests below the local typed store.
class PreferenceDateDataStore : public Zarvex::Dates::IDateDataStore {
public:
    explicit PreferenceDateDataStore(Engine::PreferenceStore& store) : _store(&store) {}

    bool HasDataKey(std::string_view key) override { return _store->HasKey(key); }
    bool GetBool(std::string_view key, bool defaultValue) override {
        // The default goes through the same 0 or 1 form, and any stored value other than 0 reads
        // as true.
        return _store->GetInt(key, defaultValue ? 1 : 0) != 0;
    }
    void SetBool(std::string_view key, bool value) override { _store->SetInt(key, value ? 1 : 0); }
    std::optional<std::int64_t> GetLong(std::string_view key, std::int64_t defaultValue) override {
        // An absent key gives the default, while a value of another kind or unreadable text gives
        // nullopt, so a caller can tell a missing value from a damaged one.
        auto kind = _store->KindOf(key);
        if (!kind) return defaultValue;
        if (*kind != Engine::PreferenceStore::Kind::String) return std::nullopt;
        return ParseDecimal(_store->GetString(key));
    }
    void SetLong(std::string_view key, std::int64_t value) override {
        _store->SetString(key, std::to_string(value));
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return _store->GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override { _store->SetString(key, value); }
    void DeleteKey(std::string_view key) override { _store->DeleteKey(key); }

    // A decimal 64-bit integer: an optional "-", then digits only, within range.
    static std::optional<std::int64_t> ParseDecimal(std::string_view text) {
        // from_chars takes no leading plus sign either; the test states the rule openly.
        if (text.empty() || text.front() == '+') return std::nullopt;
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "12x" parses as 12 but stops before the x and is
        // refused, as is a number beyond 64 bits.
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }

private:
    // Not owned; the store has to outlive this object.
    Engine::PreferenceStore* _store;
};

}  // namespace DatesTest
