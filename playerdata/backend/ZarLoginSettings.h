#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Login {

// The login's settings asset. The base addresses come from content (hosts under ".invalid"
// until a deployment overlays its own); empty ones make every request fail at once.
class ZarLoginSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* SETTINGS_RESOURCE_PATH = "ZarLoginSettings";

    // The asset, or none when it is missing or broken.
    static std::shared_ptr<ZarLoginSettings> Load();

    // The staff check answers no in this program, so the production address is used.
    const std::string& BaseUrl() const { return _baseUrl; }
    const std::string& DevBaseUrl() const { return _devBaseUrl; }
    bool ZarvexAuthAtInit() const { return _zarvexAuthAtInit; }
    std::int32_t AuthTimeoutSeconds() const { return _authTimeoutSeconds; }
    bool FailInitIfAuthFails() const { return _failInitIfAuthFails; }
    bool ThirdPartyLoginAtInit() const { return _thirdPartyLoginAtInit; }
    bool FailInitIfThirdPartyLoginFails() const { return _failInitIfThirdPartyLoginFails; }
    std::int32_t AvailableThirdPartyLoginMethods() const { return _availableThirdPartyLoginMethods; }

    // With the override set: the asset's id and token, true. Otherwise empty texts, false.
    bool TryOverrideAuth(std::string& authId, std::string& authToken) const;
    // Write the override id / token to the local store (staff tools).
    void SaveAuthID() const;
    void SaveAuthToken() const;

    // Strips every trailing "/" from both addresses; runs after every load.
    void TrimUrl();
    void OnAfterDeserialize() { TrimUrl(); }

    std::string _baseUrl;
    std::string _devBaseUrl;
    bool _zarvexAuthAtInit = true;
    std::int32_t _authTimeoutSeconds = 10;
    bool _failInitIfAuthFails = false;
    bool _thirdPartyLoginAtInit = true;
    bool _failInitIfThirdPartyLoginFails = false;
    std::int32_t _availableThirdPartyLoginMethods = std::numeric_limits<std::int32_t>::max();
    bool _overrideAuthentication = false;
    std::string _authId;
    std::string _authToken;
};

}  // namespace Zarvex::Login
