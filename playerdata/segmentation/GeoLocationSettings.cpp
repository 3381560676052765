/*
 * Loads the two service addresses of the location lookup and prepares them for use. Trailing
 * slashes are stripped once after reading, so that a path can be appended to the location address.
 * Whether an address may be used is decided by the backend's URL rules, not here.
 */
#include "playerdata/segmentation/GeoLocationSettings.h"

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "playerdata/backend/BackendUrl.h"

namespace Zarvex::GeoLocation {

std::shared_ptr<GeoLocationSettings> GeoLocationSettings::Load() {
    auto settings = Engine::Resources::Load<GeoLocationSettings>(PATH_IN_RESOURCES);
    if (settings) return settings;
    Logging::ZarLog::Error("GeoLocationService",
                           std::string("Settings asset ") + PATH_IN_RESOURCES +
                               " is missing or broken: the location cannot be looked up.");
    return std::make_shared<GeoLocationSettings>();
}

std::string GeoLocationSettings::AddressProblem(const std::string& url) {
    return Api::BackendUrl::Problem(url);
}

std::string GeoLocationSettings::LocationUrlPrefix() const {
    // Relies on OnAfterDeserialize having removed trailing slashes: "host/" would otherwise give
    // "host//json.gp?ip=".
    return locationServiceUrl + "/json.gp?ip=";
}

void GeoLocationSettings::OnAfterDeserialize() {
    while (!locationServiceUrl.empty() && locationServiceUrl.back() == '/') locationServiceUrl.pop_back();
}

void GeoLocationSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GeoLocationSettings>("Zarvex.GeoLocation.GeoLocationSettings")
        .Field("ipAddressUrl", &GeoLocationSettings::ipAddressUrl)
        .Field("locationServiceUrl", &GeoLocationSettings::locationServiceUrl);
}

}  // namespace Zarvex::GeoLocation
