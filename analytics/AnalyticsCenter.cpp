#include "analytics/AnalyticsCenter.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Analytics {

void AnalyticsCenter::SendEvent(std::string_view eventName, float value, const ParamDict* parameters,
                                const ProviderNames* providers) {
    SentEvent event{std::string(eventName), value, parameters ? *parameters : ParamDict{}, std::nullopt};
    if (providers && !providers->empty()) event.Providers = *providers;
    _events.push_back(std::move(event));
}

void AnalyticsCenter::SetUserProperty(std::string_view propertyName, std::any value,
                                      const ProviderNames* providers) {
    SetProperty property{std::string(propertyName), std::move(value), std::nullopt};
    if (providers && !providers->empty()) property.Providers = *providers;
    _properties.push_back(std::move(property));
}

void AnalyticsCenter::ClearRecorded() {
    _events.clear();
    _properties.clear();
}

void AnalyticsCenter::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AnalyticsCenter>(Ports::IAnalyticsHub::ServiceTypeName).Implements<Services::IService>();
}

}  // namespace Zarvex::Analytics
