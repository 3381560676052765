#pragma once
#include <memory>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GeoLocation {

// The two outside addresses of the location lookup, from the settings asset
// "GeoLocation/GeoLocationSettings". Both must be https (plain http only to a loopback host).
class GeoLocationSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "GeoLocation/GeoLocationSettings";

    // The asset; a default instance without addresses (every lookup then fails, logged) when it is
    // missing or broken.
    static std::shared_ptr<GeoLocationSettings> Load();

    // Empty when the address may be used, else why not.
    static std::string AddressProblem(const std::string& url);
    // The geolocation query up to the address value: the host + "/json.gp?ip=".
    std::string LocationUrlPrefix() const;

    void OnAfterDeserialize();

    // The public-IP service: answers the caller's address as plain text.
    std::string ipAddressUrl;
    // The IP-geolocation service's host (scheme and host, optionally a base path).
    std::string locationServiceUrl;
};

}  // namespace Zarvex::GeoLocation
