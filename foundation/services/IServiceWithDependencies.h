#pragma once
#include <vector>

#include "foundation/services/ServiceType.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

// The service types to start before this one, in that order.
class IServiceWithDependencies {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    virtual ~IServiceWithDependencies() = default;
    virtual std::vector<ServiceType> GetDependencyClasses() = 0;
};

}  // namespace Zarvex::Services
