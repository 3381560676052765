/*
 * Registers the three answers by name and number; the numbers repeat the enumeration's and must
 * change with it.
 */
#include "foundation/batching/BATCH_RESPONSE.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Batching {

void RegisterBATCH_RESPONSE(Engine::TypeRegistry& registry) {
    registry.Enum<BATCH_RESPONSE>("Zarvex.Batching.BATCH_RESPONSE",
                                  {{"REMOVE", 0}, {"RETRY", 1}, {"STOP_PROCESSING_QUEUE", 2}});
}

}  // namespace Zarvex::Batching
