#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/services/IService.h"

namespace Zarvex::Analytics {

// A stand-in of the analytics hub until the real one exists: it keeps every event and user
// property it is given, in order, and sends nothing anywhere.
class AnalyticsCenter : public Services::IService {
public:
    using Value = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
    // Parameters in the order the caller added them.
    using Parameters = std::vector<std::pair<std::string, Value>>;

    struct RecordedEvent {
        std::string name;
        float value = 0;
        Parameters parameters;
        std::optional<std::vector<std::string>> providers;
    };
    struct RecordedUserProperty {
        std::string name;
        Value value;
        std::optional<std::vector<std::string>> providers;
    };

    Services::ServiceStatus Init() override { return Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}

    // Returns at once and never fails; the parameters are copied.
    void SendEvent(const std::string& eventName, float value, const Parameters* parameters = nullptr,
                   const std::vector<std::string>* providers = nullptr);
    void SetUserProperty(const std::string& propertyName, Value value,
                         const std::vector<std::string>* providers = nullptr);

    const std::vector<RecordedEvent>& Events() const { return _events; }
    const std::vector<RecordedUserProperty>& UserProperties() const { return _userProperties; }
    void ClearRecords() {
        _events.clear();
        _userProperties.clear();
    }

private:
    std::vector<RecordedEvent> _events;
    std::vector<RecordedUserProperty> _userProperties;
};

}  // namespace Zarvex::Analytics
