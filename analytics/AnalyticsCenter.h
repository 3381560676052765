#pragma once
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/services/IService.h"
#include "playerdata/ports/IAnalyticsHub.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Analytics {

// Stand-in for the analytics hub until the analytics subsystem builds it: the same names and
// signatures, no providers. Every call is recorded in order so callers can be checked.
// Main thread only.
class AnalyticsCenter : public Services::IService, public Ports::IAnalyticsHub {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    struct SentEvent {
        std::string Name;
        float Value = 0;
        ParamDict Parameters;
        std::optional<ProviderNames> Providers;  // none: every provider
    };
    struct SetProperty {
        std::string Name;
        std::any Value;
        std::optional<ProviderNames> Providers;
    };

    Services::ServiceStatus Init() override { return Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}

    // Takes its own copy of the parameters at once, so the caller may return them to the pool.
    void SendEvent(std::string_view eventName, float value, const ParamDict* parameters = nullptr,
                   const ProviderNames* providers = nullptr) override;
    void SetUserProperty(std::string_view propertyName, std::any value,
                         const ProviderNames* providers = nullptr) override;

    const std::vector<SentEvent>& SentEvents() const { return _events; }
    const std::vector<SetProperty>& SetProperties() const { return _properties; }
    void ClearRecorded();

private:
    std::vector<SentEvent> _events;
    std::vector<SetProperty> _properties;
};

}  // namespace Zarvex::Analytics
