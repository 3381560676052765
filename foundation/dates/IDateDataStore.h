#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zarvex::Dates {

// What the date package needs of the local typed store: booleans, 64-bit integers and texts in
// the store's own forms (a bool as the native integer 1 or 0, a 64-bit integer as its decimal
// text). Main thread.
class IDateDataStore {
public:
    virtual ~IDateDataStore() = default;
    virtual bool HasDataKey(std::string_view key) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    // The default when absent; none when the stored text is not a decimal 64-bit integer.
    virtual std::optional<std::int64_t> GetLong(std::string_view key, std::int64_t defaultValue) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace Zarvex::Dates
