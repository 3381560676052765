/*
 * Enters the time-out interface in the type registry under its dotted name, with no members
 * attached.
 */
#include "foundation/services/IServiceTimeoutOverride.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services {

void IServiceTimeoutOverride::RegisterType(Engine::TypeRegistry& registry) {
    registry.Interface<IServiceTimeoutOverride>("Zarvex.Services.IServiceTimeoutOverride");
}

}  // namespace Zarvex::Services
