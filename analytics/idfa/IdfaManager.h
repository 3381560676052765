#pragma once
#include "foundation/services/IService.h"
#include "playerdata/ports/IAdTrackingState.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IDFA {

// A stand-in of the advertising-id service until the real one exists. The desktop has no
// tracking-consent component: the answer comes from its settings asset (IdfaManagerSettings),
// which ships with tracking limited.
class IdfaManager : public Services::IService, public Ports::IAdTrackingState {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Services::ServiceStatus Init() override { return Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}

    // Asked anew at every call, as the native component would be.
    bool IsUserLat() const override { return !TrackingAuthorized(); }

    static bool TrackingAuthorized();
};

}  // namespace Zarvex::IDFA
