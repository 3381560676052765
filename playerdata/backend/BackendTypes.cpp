/*
 * Puts the reflected types of the backend clients, the back-off, the login and the data cache into
 * one type registry in a single pass. The work for a type is done by its own registration
 * function; this code fixes the set and the order, going from the Api group through the back-off
 * result and the login group to the data cache group. It keeps no state of its own, so the main
 * registry and a test's registry are filled independently.
 */
#include "playerdata/backend/BackendTypes.h"

#include "engine/reflection/TypeRegistry.h"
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
#include "playerdata/store/AKeyComparer.h"
#include "playerdata/store/ClientAuthorityKeyComparer.h"
#include "playerdata/store/DataCacheOnlineConfig.h"
#include "playerdata/store/DataResponse.h"
#include "playerdata/store/DataType.h"
#include "playerdata/store/KeyComparerEntry.h"
#include "playerdata/store/KeyComparerValueTraits.h"
#include "playerdata/store/OnlineDataAuthorityType.h"
#include "playerdata/store/OverrideAuthorityType.h"
#include "playerdata/store/ServerAuthorityKeyComparer.h"
#include "playerdata/store/StandardResponse.h"

namespace Zarvex {

void RegisterBackendTypes(Engine::TypeRegistry& registry) {
    // One name stands for the whole set: once it is found, a repeat call on the same registry
    // returns before the calls below. A type added to the set belongs after this test, so that a
    // repeat skips it too.
    if (registry.Find("Zarvex.Login.ZarLogin")) return;  // already registered
    Api::RegisterAuthType(registry);
    Api::RegisterResponseStatus(registry);
    Api::ZarApiError::RegisterType(registry);
    Api::TimestampData::RegisterType(registry);
    Api::ZarApiSettings::RegisterType(registry);
    BackOff::RegisterAsyncResult(registry);
    Login::AuthResponse::RegisterType(registry);
    Login::TimestampResponse::RegisterType(registry);
    Login::ZarLoginSettings::RegisterType(registry);
    Login::ZarLogin::RegisterType(registry);
    DataCacheNS::RegisterOnlineDataAuthorityType(registry);
    DataCacheNS::RegisterOverrideAuthorityType(registry);
    DataCacheNS::AKeyComparer::RegisterType(registry);
    DataCacheNS::ClientAuthorityKeyComparer::RegisterType(registry);
    DataCacheNS::ServerAuthorityKeyComparer::RegisterType(registry);
    DataCacheNS::KeyComparerEntry::RegisterType(registry);
    DataCacheNS::DataCacheOnlineConfig::RegisterType(registry);
    DataCacheNS::StandardResponse::RegisterType(registry);
    DataCacheNS::DataType::RegisterType(registry);
    DataCacheNS::DataResponse::RegisterType(registry);
}

}  // namespace Zarvex
