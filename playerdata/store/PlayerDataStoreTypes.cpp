#include "playerdata/store/PlayerDataStoreTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "playerdata/store/DataCache.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/IdentityManager.h"
#include "playerdata/store/OverrideVersions.h"
#include "playerdata/store/TIME_UNIT.h"
#include "playerdata/store/UserId.h"

namespace Zarvex {

void RegisterPlayerDataStoreTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<DataCacheNS::DataCacheLocal>()) return;  // a second pass would only log duplicates
    registry.Enum<DataCacheNS::TIME_UNIT>("Zarvex.DataCacheNS.TIME_UNIT", {{"Milliseconds", 1},
                                                                           {"Seconds", 1000},
                                                                           {"Minutes", 60000},
                                                                           {"Hours", 3600000},
                                                                           {"Days", 86400000},
                                                                           {"Months", 2592000000}});
    registry.Class<DataCacheNS::DataCacheLocal>("Zarvex.DataCacheNS.DataCacheLocal")
        .Implements<Services::IService>();
    registry.Class<Identity::IdentityManager>("Zarvex.Identity.IdentityManager")
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
    registry.Class<DataCacheNS::DataCache>("Zarvex.DataCacheNS.DataCache")
        .Base<DataCacheNS::DataCacheLocal>()
        .Implements<Services::IServiceAsync>();
    registry.Class<DataCacheNS::OverrideVersion>("Zarvex.DataCacheNS.OverrideVersion")
        .Field("Key", &DataCacheNS::OverrideVersion::Key)
        .Field("Version", &DataCacheNS::OverrideVersion::Version);
    registry.Class<DataCacheNS::OverrideVersions>("Zarvex.DataCacheNS.OverrideVersions")
        .Field("Versions", &DataCacheNS::OverrideVersions::Versions);
    registry.Class<Identity::UserId>("Zarvex.Identity.UserId")
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex
