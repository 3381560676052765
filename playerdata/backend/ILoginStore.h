#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvex::Api {

// The part of the local typed store that the login keeps its ids, token and aliases in.
class ILoginStore {
public:
    virtual ~ILoginStore() = default;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    // A stored list of texts (object form); none when absent or unreadable.
    virtual std::optional<std::vector<std::string>> GetStringList(std::string_view key) = 0;
    virtual void SetStringList(std::string_view key, const std::vector<std::string>& values) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void Save() = 0;
};

}  // namespace Zarvex::Api
