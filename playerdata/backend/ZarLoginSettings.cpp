#include "playerdata/backend/ZarLoginSettings.h"

#include "engine/reflection/Resources.h"
#include "playerdata/backend/BackendSeams.h"
#include "playerdata/backend/DataCacheKeys_ZarLogin.h"

namespace Zarvex::Login {

std::shared_ptr<ZarLoginSettings> ZarLoginSettings::Load() {
    return Engine::Resources::Load<ZarLoginSettings>(SETTINGS_RESOURCE_PATH);
}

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

void ZarLoginSettings::SaveAuthID() const {
    if (auto store = Api::BackendSeams::LoginStore())
        store->SetString(DataCacheKeys_ZarLogin::AUTH_ID, _authId);
}

void ZarLoginSettings::SaveAuthToken() const {
    if (auto store = Api::BackendSeams::LoginStore())
        store->SetString(DataCacheKeys_ZarLogin::AUTH_TOKEN, _authToken);
}

void ZarLoginSettings::TrimUrl() {
    while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
    while (!_devBaseUrl.empty() && _devBaseUrl.back() == '/') _devBaseUrl.pop_back();
}

}  // namespace Zarvex::Login
