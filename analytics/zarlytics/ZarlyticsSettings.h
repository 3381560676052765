#pragma once
#include <string>
#include <string_view>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Zarlytics {

// Where the maker's analytics client publishes and as whom. Content ships the public addresses
// only; a deployment overlays the service account (e-mail, key file name, password) with
// --resources. The password never reaches a log line.
class ZarlyticsSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    static constexpr const char* PATH_IN_RESOURCES = "Zarlytics/ZarlyticsSettings";
    // The key file's folder inside the read-only data.
    static constexpr const char* KEY_FOLDER = "PubSubGCP/";

    // The settings of this run, an empty record when the asset is missing.
    static const ZarlyticsSettings& Current();

    std::string pubSubBaseUrl;  // scheme and host of the publish calls
    std::string projectId;
    std::string clientEmail;
    std::string privateKeyName;
    std::string privateKeySecret;
    std::string scope;
    std::string tokenUrl;

    std::string PublishEventUrl() const;
    std::string PublishUserPropUrl() const;

    // https, or http to a loopback host (127.0.0.0/8, localhost, [::1]).
    static bool IsAllowedAddress(std::string_view url);
};

}  // namespace Zarvex::Zarlytics
