/*
 * Loads the login's settings asset, registers it for reflection and bridges its override identity
 * to the login. ZarLogin::AsyncInit calls Load and then TryOverrideAuth, while the two save
 * methods write to the same store keys that a start without an override reads.
 */
#include "playerdata/backend/ZarLoginSettings.h"

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "playerdata/backend/BackendSeams.h"
#include "playerdata/backend/DataCacheKeys_ZarLogin.h"

namespace Zarvex::Login {

std::shared_ptr<ZarLoginSettings> ZarLoginSettings::Load() {
    return Engine::Resources::Load<ZarLoginSettings>(SETTINGS_RESOURCE_PATH);
}

// Both outputs are written on either path, so a caller's old values do not survive a false result.
// The override's texts are handed over unchecked and may be empty.
bool ZarLoginSettings::TryOverrideAuth(std::string& authId, std::string& authToken) const {
    if (!_overrideAuthentication) {
        authId.clear();
        authToken.clear();
        return false;
    }
    authId = _authId;
    authToken = _authToken;
    return true;
}

// Writes the asset's id whether or not the override is switched on, replacing the stored one.
// Without a store nothing happens.
void ZarLoginSettings::SaveAuthID() const {
    if (auto store = Api::BackendSeams::LoginStore())
        store->SetString(DataCacheKeys_ZarLogin::AUTH_ID, _authId);
}

void ZarLoginSettings::SaveAuthToken() const {
    if (auto store = Api::BackendSeams::LoginStore())
        store->SetString(DataCacheKeys_ZarLogin::AUTH_TOKEN, _authToken);
}

// "host/api//" becomes "host/api", and a text of slashes alone becomes empty. The empty() test
// comes first because back() on an empty string is undefined.
void ZarLoginSettings::TrimUrl() {
    while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
    while (!_devBaseUrl.empty() && _devBaseUrl.back() == '/') _devBaseUrl.pop_back();
}

void ZarLoginSettings::RegisterType(Engine::TypeRegistry& registry) {
    // The members are public in C++ but are registered as non-public, serialized fields.
    constexpr auto Hidden = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;

    registry.Class<ZarLoginSettings>("Zarvex.Login.ZarLoginSettings")
        .ClassMarker("ExposeClass")
        .ClassMarker("SettingsAsset")
        .Field("_baseUrl", &ZarLoginSettings::_baseUrl, Hidden)
        .Field("_devBaseUrl", &ZarLoginSettings::_devBaseUrl, Hidden)
        .Field("_zarvexAuthAtInit", &ZarLoginSettings::_zarvexAuthAtInit, Hidden)
        .Field("_authTimeoutSeconds", &ZarLoginSettings::_authTimeoutSeconds, Hidden)
        .Field("_failInitIfAuthFails", &ZarLoginSettings::_failInitIfAuthFails, Hidden)
        .Field("_thirdPartyLoginAtInit", &ZarLoginSettings::_thirdPartyLoginAtInit, Hidden)
        .Field("_failInitIfThirdPartyLoginFails", &ZarLoginSettings::_failInitIfThirdPartyLoginFails, Hidden)
        .Field("_availableThirdPartyLoginMethods", &ZarLoginSettings::_availableThirdPartyLoginMethods,
               Hidden)
        .Field("_overrideAuthentication", &ZarLoginSettings::_overrideAuthentication, Hidden)
        .Field("_authId", &ZarLoginSettings::_authId, Hidden)
        .Marker("ExposeField")
        .Field("_authToken", &ZarLoginSettings::_authToken, Hidden)
        .Marker("ExposeField")
        .Method("SaveAuthID", &ZarLoginSettings::SaveAuthID)
        .Marker("ExposeMethod")
        .Method("SaveAuthToken", &ZarLoginSettings::SaveAuthToken)
        .Marker("ExposeMethod");
}

}  // namespace Zarvex::Login
