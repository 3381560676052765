#pragma once
#include <memory>
#include <vector>

#include "analytics/attribution/AttributionManagerSettings.h"
#include "analytics/attribution/CoarseConversionValue.h"
#include "analytics/attribution/INativeAttribution.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceWithDependencies.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}
namespace Zarvex::Ports {
class IAnalyticsHub;
}

namespace Zarvex::Attribution {

// Reports the install-attribution conversion value (0 to 63 with a coarse grade) to the
// platform's attribution and mirrors every change to the analytics hub. The value only rises;
// a controller from the settings computes it. On this platform the attribution is not
// affected: Init succeeds right after its checks and nothing is computed, stored or reported.
// Main thread.
class AttributionManager : public Services::IService,
                           public Services::IServiceAwaited,
                           public Services::IServiceWithDependencies {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* LOG_EMITTER_ID = "AttributionManager";
    static constexpr const char* LAST_VALUE_KEY = "CONVERSION_VALUE_LAST_VALUE";
    static constexpr const char* NOT_DEFINED = "N/D";

    AttributionManager();
    ~AttributionManager() override;

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    Engine::Task<Services::ServiceStatus> AsyncInit() override;
    Services::ServiceStatus Init() override;
    void ResetService() override;

    Engine::Task<> SetConversionValue(int value, CoarseConversionValue coarse);
    // Asks the platform for a higher value and reports what it accepted.
    Engine::Task<> DirectSetConversionValue(int value, CoarseConversionValue coarse);
    int GetConversionValue() const { return _conversionValue; }

    // The storage the controllers keep their state in; null before Init or after a reset.
    DataCacheNS::DataCacheLocal* DataCache() const { return _dataCacheLocal; }
    const INativeAttribution* NativeAttribution() const { return _nativeAttribution.get(); }
    AbstractConversionValueController* ConversionValueController() const {
        return _conversionValueController.get();
    }

    std::shared_ptr<AttributionManagerSettings> Settings;

protected:
    // The platform's attribution.
    virtual std::shared_ptr<INativeAttribution> CreateNativeAttribution();

private:
    int _conversionValue = 0;
    std::shared_ptr<INativeAttribution> _nativeAttribution;
    std::shared_ptr<AbstractConversionValueController> _conversionValueController;
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    Ports::IAnalyticsHub* _analyticsCenter = nullptr;
};

}  // namespace Zarvex::Attribution
