#pragma once
#include "engine/core/Task.h"
#include "foundation/services/ServiceStatus.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

// A service started through AsyncInit alone: the registry never calls its Init and never
// listens to its OnInitialized. Implement IService beside it.
class IServiceAwaited {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    virtual ~IServiceAwaited() = default;
    virtual Engine::Task<ServiceStatus> AsyncInit() = 0;
};

}  // namespace Zarvex::Services
