#pragma once
#include "foundation/services/ServiceStatus.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

// The service contract. Init answers SUCCESS or FAILURE when the result is known at once,
// any other value when it will be reported later (IServiceAsync, IServiceAwaited).
class IService {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    virtual ~IService() = default;
    virtual ServiceStatus Init() = 0;
    virtual void ResetService() = 0;
};

}  // namespace Zarvex::Services
