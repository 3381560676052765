/*
 * Registers the abstract comparer with the reflection registry as the base for concrete ones.
 */
#include "playerdata/store/AKeyComparer.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void AKeyComparer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AKeyComparer>("Zarvex.DataCacheNS.AKeyComparer");
}

}  // namespace Zarvex::DataCacheNS
