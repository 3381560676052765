/*
 * Enters the marker interface in the type registry under its dotted name, with no members
 * attached.
 */
#include "foundation/services/IServiceCreateComponent.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services {

void IServiceCreateComponent::RegisterType(Engine::TypeRegistry& registry) {
    registry.Interface<IServiceCreateComponent>("Zarvex.Services.IServiceCreateComponent");
}

}  // namespace Zarvex::Services
