/*
 * Registers the update mode's names and numbers for reflection; they must match the enum's
 * declaration.
 */
#include "foundation/dates/ServiceUpdateStateEnum.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Dates {

void RegisterServiceUpdateStateEnum(Engine::TypeRegistry& registry) {
    registry.Enum<ServiceUpdateStateEnum>("Zarvex.Dates.ServiceUpdateStateEnum",
                                          {{"AUTOMATIC", 0}, {"MANUAL", 1}});
}

}  // namespace Zarvex::Dates
