#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/json/JSONValue.h"
#include "foundation/services/IService.h"
#include "foundation/shareddata/ISharedDataController.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Sharing {

// Key-value data shared beyond the app, behind an exchangeable back end. Without a back end
// (before Init, after ResetService) the setters do nothing and the getters answer empty values.
// Main thread.
class SharedData : public virtual Services::IService {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Installs the platform's back end and writes the app's version and build under keys
    // made from the app slug. Needs ApplicationIdService started before it (it is listed first);
    // without it the version keys are skipped. SUCCESS.
    Services::ServiceStatus Init() override;
    // Resets and drops the back end.
    void ResetService() override;

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    // Nothing without a back end.
    static std::optional<std::string> GetString(const std::string& key);
    static std::int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    // Stores the node's compact text.
    static void SetJSON(const std::string& key, const Json::JSONValue& node);
    // Nothing when the text is absent, empty or not JSON (the last with an error line).
    static Json::JSONValue GetJSON(const std::string& key);
    static bool CanShareData();

    static const std::shared_ptr<ISharedDataController>& Controller();

private:
    static std::shared_ptr<ISharedDataController> controller;
};

}  // namespace Zarvex::Sharing
