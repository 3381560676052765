#pragma once
#include <functional>

#include "foundation/services/IService.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

// A service that reports its start result later through OnInitialized.
// IService is a virtual base, so a service may also name IService (virtually) itself.
class IServiceAsync : public virtual IService {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using InitializedHandler = std::function<void(IService& service, ServiceStatus status)>;
    // Subscribe answers an id for UnsubscribeOnInitialized.
    virtual int SubscribeOnInitialized(InitializedHandler handler) = 0;
    virtual void UnsubscribeOnInitialized(int id) = 0;
};

}  // namespace Zarvex::Services
