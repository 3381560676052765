/*
 * Describes the wait results to the type registry; names and numbers must stay equal to the
 * header's.
 */
#include "foundation/tasks/RESPONSE_TYPE.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Tasks {

void RegisterRESPONSE_TYPE(Engine::TypeRegistry& registry) {
    registry.Enum<RESPONSE_TYPE>("Zarvex.Tasks.RESPONSE_TYPE",
                                 {{"TIMED_OUT", 0}, {"CANCELLED", 1}, {"SUCCEED", 2}});
}

}  // namespace Zarvex::Tasks
