/*
 * Registers the override list and its one field by name; the element type has a RegisterType of
 * its own.
 */
#include "playerdata/store/OverrideVersions.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void OverrideVersions::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<OverrideVersions>("Zarvex.DataCacheNS.OverrideVersions")
        .Field("Versions", &OverrideVersions::Versions);
}

}  // namespace Zarvex::DataCacheNS
