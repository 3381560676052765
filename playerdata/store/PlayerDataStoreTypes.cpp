/*
 * Registers the local store and identity types in one pass, treating a registered DataCacheLocal
 * as the sign that the pass has already run. This lets test fixtures call it before each test on a
 * shared registry. A registry that got DataCacheLocal some other way would skip all the rest too.
 */
#include "playerdata/store/PlayerDataStoreTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "playerdata/store/DataCache.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/IdentityManager.h"
#include "playerdata/store/OverrideVersion.h"
#include "playerdata/store/OverrideVersions.h"
#include "playerdata/store/TIME_UNIT.h"
#include "playerdata/store/UserId.h"

namespace Zarvex {

void RegisterPlayerDataStoreTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<DataCacheNS::DataCacheLocal>()) return;  // a second pass would only log duplicates
    DataCacheNS::RegisterTIME_UNIT(registry);
    DataCacheNS::DataCacheLocal::RegisterType(registry);
    Identity::IdentityManager::RegisterType(registry);
    DataCacheNS::DataCache::RegisterType(registry);
    DataCacheNS::DataCacheDebug::RegisterType(registry);
    DataCacheNS::OverrideVersion::RegisterType(registry);
    DataCacheNS::OverrideVersions::RegisterType(registry);
    Identity::UserId::RegisterType(registry);
}

}  // namespace Zarvex
