/*
 * Registers the online store's settings with the type registry, pairing each member with a field
 * name. The names are literals separate from the members, so renaming a member in C++ leaves its
 * registered name as it was, while editing a literal changes the name the field is found by. The
 * elements of gameKeyComparers and the values of authorityType have registrations of their own, in
 * KeyComparerEntry::RegisterType and RegisterOnlineDataAuthorityType.
 */
#include "playerdata/store/DataCacheOnlineConfig.h"

#include "engine/reflection/TypeBuilder.h"
#include "playerdata/store/KeyComparerValueTraits.h"

namespace Zarvex::DataCacheNS {

void DataCacheOnlineConfig::RegisterType(Engine::TypeRegistry& registry) {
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
}

}  // namespace Zarvex::DataCacheNS
