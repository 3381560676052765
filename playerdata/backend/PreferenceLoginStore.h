#pragma once
#include "playerdata/backend/ILoginStore.h"

namespace Zarvex::Api {

// The login's values straight in the engine's preference store, in the local store's stored
// form: texts as they are, booleans as 1 or 0, objects as {"value": ...}. Stands in until the
// local typed store service is available. Does nothing while no store is open.
class PreferenceLoginStore : public ILoginStore {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    void SetBool(std::string_view key, bool value) override;
    std::optional<std::vector<std::string>> GetStringList(std::string_view key) override;
    void SetStringList(std::string_view key, const std::vector<std::string>& values) override;
    void DeleteKey(std::string_view key) override;
    void Save() override;
};

}  // namespace Zarvex::Api
