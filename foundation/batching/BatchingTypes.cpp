#include "foundation/batching/BatchingTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/batching/BATCH_RESPONSE.h"

namespace Zarvex {

void RegisterBatchingTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<Batching::BATCH_RESPONSE>()) return;
    registry.Enum<Batching::BATCH_RESPONSE>("Zarvex.Batching.BATCH_RESPONSE",
                                            {{"REMOVE", 0}, {"RETRY", 1}, {"STOP_PROCESSING_QUEUE", 2}});
}

}  // namespace Zarvex
