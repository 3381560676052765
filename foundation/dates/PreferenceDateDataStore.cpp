/*
 * Stores 64-bit integers as decimal text in the preference store and reads them back strictly,
 * telling a missing value from an unreadable one.
 */
#include "foundation/dates/PreferenceDateDataStore.h"

#include <charconv>

namespace Zarvex::Dates {

std::optional<std::int64_t> PreferenceDateDataStore::ParseDecimal(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12a" parses as 12 but stops before the end, and 9223372036854775808
    // is out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> PreferenceDateDataStore::GetLong(std::string_view key,
                                                             std::int64_t defaultValue) {
    auto kind = _store->KindOf(key);
    // Only an absent key yields the default; a value of another kind or malformed text yields
    // nullopt.
    if (!kind) return defaultValue;
    if (*kind != Engine::PreferenceStore::Kind::String) return std::nullopt;
    return ParseDecimal(_store->GetString(key));
}

void PreferenceDateDataStore::SetLong(std::string_view key, std::int64_t value) {
    _store->SetString(key, std::to_string(value));
}

}  // namespace Zarvex::Dates
