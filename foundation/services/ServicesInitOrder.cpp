/*
 * Registers the authoring settings class with its assembly name list, so reflection can reach that
 * field by name.
 */
#include "foundation/services/ServicesInitOrder.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services {

void ServicesInitOrder::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ServicesInitOrder>("Zarvex.Services.ServicesInitOrder")
        .Field("servicesAssemblyNames", &ServicesInitOrder::servicesAssemblyNames);
}

}  // namespace Zarvex::Services
