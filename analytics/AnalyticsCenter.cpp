#include "analytics/AnalyticsCenter.h"

namespace Zarvex::Analytics {

void AnalyticsCenter::SendEvent(const std::string& eventName, float value, const Parameters* parameters,
                                const std::vector<std::string>* providers) {
    RecordedEvent event;
    event.name = eventName;
    event.value = value;
    if (parameters) event.parameters = *parameters;
    if (providers) event.providers = *providers;
    _events.push_back(std::move(event));
}

void AnalyticsCenter::SetUserProperty(const std::string& propertyName, Value value,
                                      const std::vector<std::string>* providers) {
    RecordedUserProperty property;
    property.name = propertyName;
    property.value = std::move(value);
    if (providers) property.providers = *providers;
    _userProperties.push_back(std::move(property));
}

}  // namespace Zarvex::Analytics
