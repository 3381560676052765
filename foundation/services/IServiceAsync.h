#pragma once
#include <functional>

#include "foundation/services/IService.h"

namespace Zarvex::Services {

// A service that reports its start result later through OnInitialized.
// Derive from this interface alone (it brings IService with it).
class IServiceAsync : public IService {
public:
    using InitializedHandler = std::function<void(IService& service, ServiceStatus status)>;
    // Subscribe answers an id for UnsubscribeOnInitialized.
    virtual int SubscribeOnInitialized(InitializedHandler handler) = 0;
    virtual void UnsubscribeOnInitialized(int id) = 0;
};

}  // namespace Zarvex::Services
