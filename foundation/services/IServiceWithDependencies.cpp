/*
 * Enters the dependency interface in the type registry under its dotted name, with no members
 * attached.
 */
#include "foundation/services/IServiceWithDependencies.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services {

void IServiceWithDependencies::RegisterType(Engine::TypeRegistry& registry) {
    registry.Interface<IServiceWithDependencies>("Zarvex.Services.IServiceWithDependencies");
}

}  // namespace Zarvex::Services
