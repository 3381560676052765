/*
 * Registers the awaited contract as an interface of its own, with no link to IService.
 */
#include "foundation/services/IServiceAwaited.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services {

void IServiceAwaited::RegisterType(Engine::TypeRegistry& registry) {
    registry.Interface<IServiceAwaited>("Zarvex.Services.IServiceAwaited");
}

}  // namespace Zarvex::Services
