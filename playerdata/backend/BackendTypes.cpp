#include "playerdata/backend/BackendTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/IService.h"
#include "playerdata/backend/AsyncResult.h"
#include "playerdata/backend/AuthResponse.h"
#include "playerdata/backend/AuthType.h"
#include "playerdata/backend/ResponseStatus.h"
#include "playerdata/backend/TimestampData.h"
#include "playerdata/backend/TimestampResponse.h"
#include "playerdata/backend/ZarApiError.h"
#include "playerdata/backend/ZarApiSettings.h"
#include "playerdata/backend/ZarLogin.h"
#include "playerdata/backend/ZarLoginSettings.h"
#include "foundation/reflection/OptionalValueTraits.h"
#include "playerdata/store/ClientAuthorityKeyComparer.h"
#include "playerdata/store/DataCacheOnlineConfig.h"
#include "playerdata/store/DataResponse.h"
#include "playerdata/store/KeyComparerValueTraits.h"
#include "playerdata/store/ServerAuthorityKeyComparer.h"

namespace Zarvex {

void RegisterBackendTypes(Engine::TypeRegistry& registry) {
    if (registry.Find("Zarvex.Login.ZarLogin")) return;  // already registered
    using namespace Api;
    using namespace Login;

    registry.Enum<AuthType>("Zarvex.Api.AuthType", {{"PUBLIC", 0},
                                                    {"PLAYER", 1},
                                                    {"SIGNED", 2},
                                                    {"ADMIN", 3},
                                                    {"APP_ADMIN", 4},
                                                    {"ORG_ADMIN", 5}});
    registry.Enum<ResponseStatus>("Zarvex.Api.ResponseStatus", {{"UNDEFINED", -1},
                                                                {"RELOAD", 0},
                                                                {"SUCCESS", 1},
                                                                {"RETRY", 2},
                                                                {"CANCELLED", 3},
                                                                {"AUTH_REQUIRED", 4},
                                                                {"ID_REQUIRED", 5}});
    registry.Class<ZarApiError>("Zarvex.Api.ZarApiError")
        .Field("code", &ZarApiError::code)
        .Field("httpStatus", &ZarApiError::httpStatus)
        .Field("message", &ZarApiError::message);
    registry.Class<TimestampData>("Zarvex.Api.TimestampData").Field("timestamp", &TimestampData::timestamp);
    registry.Class<ZarApiSettings>("Zarvex.Api.ZarApiSettings").Field("_salt", &ZarApiSettings::_salt);

    registry.Enum<BackOff::AsyncResult>("Zarvex.BackOff.AsyncResult",
                                        {{"SUCCEEDED", 0}, {"FAILED_RETRYABLE", 1}, {"FAILED_DEFINITE", 2}});

    registry.Class<AuthResponse>("Zarvex.Login.ZarLoginAPIClient+AuthResponse")
        .Field("id", &AuthResponse::id)
        .Field("token", &AuthResponse::token);
    registry.Class<TimestampResponse>("Zarvex.Login.ZarLoginAPIClient+TimestampResponse")
        .Field("timestamp", &TimestampResponse::timestamp);
    constexpr auto Hidden = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<ZarLoginSettings>("Zarvex.Login.ZarLoginSettings")
        .ClassMarker("ExposeClass")
        .Field("_baseUrl", &ZarLoginSettings::_baseUrl, Hidden)
        .Field("_devBaseUrl", &ZarLoginSettings::_devBaseUrl, Hidden)
        .Field("_zarvexAuthAtInit", &ZarLoginSettings::_zarvexAuthAtInit, Hidden)
        .Field("_authTimeoutSeconds", &ZarLoginSettings::_authTimeoutSeconds, Hidden)
        .Field("_failInitIfAuthFails", &ZarLoginSettings::_failInitIfAuthFails, Hidden)
        .Field("_thirdPartyLoginAtInit", &ZarLoginSettings::_thirdPartyLoginAtInit, Hidden)
        .Field("_failInitIfThirdPartyLoginFails", &ZarLoginSettings::_failInitIfThirdPartyLoginFails, Hidden)
        .Field("_availableThirdPartyLoginMethods", &ZarLoginSettings::_availableThirdPartyLoginMethods, Hidden)
        .Field("_overrideAuthentication", &ZarLoginSettings::_overrideAuthentication, Hidden)
        .Field("_authId", &ZarLoginSettings::_authId, Hidden)
        .Marker("ExposeField")
        .Field("_authToken", &ZarLoginSettings::_authToken, Hidden)
        .Marker("ExposeField")
        .Method("SaveAuthID", &ZarLoginSettings::SaveAuthID)
        .Marker("ExposeMethod")
        .Method("SaveAuthToken", &ZarLoginSettings::SaveAuthToken)
        .Marker("ExposeMethod");
    registry.Class<ZarLogin>("Zarvex.Login.ZarLogin").Implements<Services::IService>();

    using namespace DataCacheNS;
    registry.Enum<OnlineDataAuthorityType>("Zarvex.DataCacheNS.OnlineDataAuthorityType",
                                           {{"ClientAuthority", 0}, {"ServerAuthority", 1}});
    registry.Enum<OverrideAuthorityType>("Zarvex.DataCacheNS.OverrideAuthorityType",
                                         {{"ClientAuthority", 0}, {"ServerAuthority", 1}, {"CustomAuthority", 2}});
    registry.Class<AKeyComparer>("Zarvex.DataCacheNS.AKeyComparer");
    registry.Class<ClientAuthorityKeyComparer>("Zarvex.DataCacheNS.ClientAuthorityKeyComparer").Base<AKeyComparer>();
    registry.Class<ServerAuthorityKeyComparer>("Zarvex.DataCacheNS.ServerAuthorityKeyComparer").Base<AKeyComparer>();
    registry.Class<KeyComparerEntry>("Zarvex.DataCacheNS.KeyComparerEntry")
        .Field("Key", &KeyComparerEntry::Key)
        .Field("AuthorityOverride", &KeyComparerEntry::AuthorityOverride)
        .Field("Comparer", &KeyComparerEntry::Comparer)
        .Field("IsReadOnly", &KeyComparerEntry::IsReadOnly);
    registry.Class<DataCacheOnlineConfig>("Zarvex.DataCacheNS.DataCacheOnlineConfig")
        .Field("debugEnabled", &DataCacheOnlineConfig::debugEnabled)
        .Field("UrlDataStorage", &DataCacheOnlineConfig::UrlDataStorage)
        .Field("UrlDataStorageDev", &DataCacheOnlineConfig::UrlDataStorageDev)
        .Field("fetchOnlineDataAtStart", &DataCacheOnlineConfig::fetchOnlineDataAtStart)
        .Field("uploadDataAfterUnfocus", &DataCacheOnlineConfig::uploadDataAfterUnfocus)
        .Field("failInitIfNoInternet", &DataCacheOnlineConfig::failInitIfNoInternet)
        .Field("deleteLocalDataOnAccountChange", &DataCacheOnlineConfig::deleteLocalDataOnAccountChange)
        .Field("stringifyDataContent", &DataCacheOnlineConfig::stringifyDataContent)
        .Field("autoSendDelay", &DataCacheOnlineConfig::autoSendDelay)
        .Field("autoSendUpdateCount", &DataCacheOnlineConfig::autoSendUpdateCount)
        .Field("authorityType", &DataCacheOnlineConfig::authorityType)
        .Field("gameKeyComparers", &DataCacheOnlineConfig::gameKeyComparers);
    registry.Class<StandardResponse>("Zarvex.DataCacheNS.StandardResponse")
        .Field("id", &StandardResponse::id)
        .Field("token", &StandardResponse::token);
    registry.Class<DataType>("Zarvex.DataCacheNS.DataType")
        .Field("data_key", &DataType::data_key)
        .Field("data", &DataType::data);
    registry.Class<DataResponse>("Zarvex.DataCacheNS.DataResponse")
        .Base<StandardResponse>()
        .Field("userData", &DataResponse::userData);
}

}  // namespace Zarvex
