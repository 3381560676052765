#pragma once
#include "engine/reflection/TypeRegistry.h"
#include "foundation/services/ServiceType.h"
#include "foundation/services/ServicesManager.h"

namespace Zarvex::Ports {

// A service of a higher subsystem as a port names it: its registered type name. The registry's
// lookups, dependencies and start order then treat it exactly as the service's own type.
class ServicePort {
public:
    // A port by its service's name; any other service type by its own type.
    template <class T>
    static Services::ServiceType TypeOf(const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        if constexpr (requires { T::ServiceTypeName; })
            return Services::ServiceType(registry.Find(T::ServiceTypeName), T::ServiceTypeName);
        else
            return Services::ServiceType::Of<T>(registry);
    }

    // GetService by the port's name, seen through the port.
    template <class Port>
    static Port* Get(Services::ServicesManager& registry, bool skipInitializedCheck = false) {
        Services::IService* service =
            registry.GetService(TypeOf<Port>(registry.Registry()), skipInitializedCheck);
        return service ? dynamic_cast<Port*>(service) : nullptr;
    }
};

}  // namespace Zarvex::Ports
