#pragma once
#include "playerdata/backend/ILoginStore.h"

namespace Zarvex::Api {

// The login's values in the local typed store service of the running registry, so they join
// its key registry and its saves. Looked up at every call: while the registry has no started
// store, reads give their defaults and writes are dropped.
class DataCacheLoginStore : public ILoginStore {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    void SetBool(std::string_view key, bool value) override;
    std::optional<std::vector<std::string>> GetStringList(std::string_view key) override;
    void SetStringList(std::string_view key, const std::vector<std::string>& values) override;
    void DeleteKey(std::string_view key) override;
    void Save() override;

    // Whether the registry holds a started local store now.
    static bool IsAvailable();
};

}  // namespace Zarvex::Api
