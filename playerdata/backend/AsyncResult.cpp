/*
 * Registers the enumeration's names with numbers that repeat those of its declaration, so both
 * lists must change together.
 */
#include "playerdata/backend/AsyncResult.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::BackOff {

void RegisterAsyncResult(Engine::TypeRegistry& registry) {
    registry.Enum<AsyncResult>("Zarvex.BackOff.AsyncResult",
                               {{"SUCCEEDED", 0}, {"FAILED_RETRYABLE", 1}, {"FAILED_DEFINITE", 2}});
}

}  // namespace Zarvex::BackOff
