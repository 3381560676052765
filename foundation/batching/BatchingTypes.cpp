/*
 * Adds the batching enumeration to a registry, looking it up first so that a repeated call
 * registers nothing twice.
 */
#include "foundation/batching/BatchingTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "foundation/batching/BATCH_RESPONSE.h"

namespace Zarvex {

void RegisterBatchingTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<Batching::BATCH_RESPONSE>()) return;
    Batching::RegisterBATCH_RESPONSE(registry);
}

}  // namespace Zarvex
