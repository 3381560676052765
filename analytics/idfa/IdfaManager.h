#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/idfa/AbstractIdfaBridge.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceTimeoutOverride.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "playerdata/ports/IAdTrackingState.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::IDFA {

// The device's advertising id and the player's tracking consent, read through the platform
// bridge; the last good values are kept in the local store and reported once at start.
// Awaited by the registry without a time-out. Main thread.
class IdfaManager : public Services::IService,
                    public Services::IServiceAwaited,
                    public Services::IServiceTimeoutOverride,
                    public Services::IServiceWithDependencies,
                    public Ports::IAdTrackingState {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* LOG_EMITTER_ID = "IdfaManager";
    static constexpr const char* IDFA_VALUE_KEY = "IDFA_VALUE";
    static constexpr const char* IDFA_CONSENT_ANSWERED_KEY = "IDFA_CONSENT_ANSWERED";

    IdfaManager();
    // A bridge of the caller's (tests).
    explicit IdfaManager(std::unique_ptr<AbstractIdfaBridge> bridge);

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    Services::ServiceStatus Init() override { return Services::ServiceStatus::IN_PROGRESS; }
    Engine::Task<Services::ServiceStatus> AsyncInit() override;
    void ResetService() override {}
    std::int32_t InitTimeoutDelay() const override { return -1; }

    // The bridge's id; a default id, or an error marker, gives the stored last good id instead
    // (the id itself when none is stored).
    std::string GetIdfa();
    USER_CONSENT GetUserConsent();
    // Asked anew at every call: true unless the component reports Authorized now.
    bool IsUserLat() const override { return _bridge->IsUserLat(); }
    bool IsDefaultIdfa(std::string_view idfa) const { return _bridge->IsDefaultIdfa(idfa); }

private:
    DataCacheNS::DataCacheLocal* DataCache();

    std::unique_ptr<AbstractIdfaBridge> _bridge;
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
};

}  // namespace Zarvex::IDFA
