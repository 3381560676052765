/*
 * Gives the type registry the enumeration's names and numbers.
 */
#include "foundation/dates/DebugStateEnum.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Dates {

void RegisterDebugStateEnum(Engine::TypeRegistry& registry) {
    // This list repeats the header's enumerators and must change with them.
    registry.Enum<DebugStateEnum>("Zarvex.Dates.DebugStateEnum",
                                  {{"NONE", 0}, {"WAITING_FOR_CLOCK", 1}, {"FAILURE", 2}, {"SUCCESS", 3}});
}

}  // namespace Zarvex::Dates
