/*
 * Supplies the publishing settings from a resource asset, builds the two publish URLs from them
 * and judges by its text alone whether an address may be used. Current asks Resources on each call
 * and falls back to a record with empty fields, so callers get a reference even without the asset.
 */
#include "analytics/zarlytics/ZarlyticsSettings.h"

#include <memory>

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Zarlytics {

const ZarlyticsSettings& ZarlyticsSettings::Current() {
    static const ZarlyticsSettings empty;
    auto loaded = Engine::Resources::Load<ZarlyticsSettings>(PATH_IN_RESOURCES);
    if (!loaded) return empty;
    // Resources keeps the asset for the run; a copy here would outlive a cache clear.
    static std::shared_ptr<ZarlyticsSettings> held;
    // Keeps the object behind the returned reference alive. A later call that loads another object
    // releases this one, so the reference should not be kept across calls.
    held = loaded;
    return *held;
}

std::string ZarlyticsSettings::PublishEventUrl() const {
    // The slash is added here, so a base URL that ends in one would give a double slash.
    return pubSubBaseUrl + "/v1/projects/" + projectId + "/topics/user_event:publish";
}

std::string ZarlyticsSettings::PublishUserPropUrl() const {
    return pubSubBaseUrl + "/v1/projects/" + projectId + "/topics/user_property:publish";
}

bool ZarlyticsSettings::IsAllowedAddress(std::string_view url) {
    // The scheme alone is 8 characters long, so something has to follow it.
    if (url.starts_with("https://")) return url.size() > 8;
    if (!url.starts_with("http://")) return false;
    std::string_view rest = url.substr(7);
    std::string_view host;
    // An IPv6 host has colons of its own, so it ends at the bracket and not at the first colon.
    if (rest.starts_with("[")) {
        auto close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(0, close + 1);
        rest = rest.substr(close + 1);
    } else {
        auto end = rest.find_first_of(":/?#");
        host = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    // After the host the text must end or go on with ':' or '/', so "localhost?x" is refused.
    if (!(rest.empty() || rest[0] == ':' || rest[0] == '/')) return false;
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

void ZarlyticsSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ZarlyticsSettings>("Zarvex.Zarlytics.ZarlyticsSettings")
        .Field("pubSubBaseUrl", &ZarlyticsSettings::pubSubBaseUrl)
        .Field("projectId", &ZarlyticsSettings::projectId)
        .Field("clientEmail", &ZarlyticsSettings::clientEmail)
        .Field("privateKeyName", &ZarlyticsSettings::privateKeyName)
        .Field("privateKeySecret", &ZarlyticsSettings::privateKeySecret)
        .Field("scope", &ZarlyticsSettings::scope)
        .Field("tokenUrl", &ZarlyticsSettings::tokenUrl);
}

}  // namespace Zarvex::Zarlytics
