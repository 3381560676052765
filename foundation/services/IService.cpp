/*
 * Registers the base service contract with the reflection registry as an interface.
 */
#include "foundation/services/IService.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services {

void IService::RegisterType(Engine::TypeRegistry& registry) {
    registry.Interface<IService>("Zarvex.Services.IService");
}

}  // namespace Zarvex::Services
