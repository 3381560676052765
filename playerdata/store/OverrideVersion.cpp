/*
 * Exposes an override's key and version to the type registry by name, so reflection can reach both
 * fields.
 */
#include "playerdata/store/OverrideVersion.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void OverrideVersion::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<OverrideVersion>("Zarvex.DataCacheNS.OverrideVersion")
        .Field("Key", &OverrideVersion::Key)
        .Field("Version", &OverrideVersion::Version);
}

}  // namespace Zarvex::DataCacheNS
