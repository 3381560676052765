/*
 * Registers the later-reporting contract as an interface and records that it implements IService.
 */
#include "foundation/services/IServiceAsync.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services {

void IServiceAsync::RegisterType(Engine::TypeRegistry& registry) {
    registry.Interface<IServiceAsync>("Zarvex.Services.IServiceAsync").Implements<IService>();
}

}  // namespace Zarvex::Services
