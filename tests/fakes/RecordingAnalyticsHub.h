#pragma once
// The analytics hub as its senders see it, recording each event as "name item=<id>" (the
// "item" parameter when there is one) and each user property as "name=value"; `sent` keeps
// every event with all its parameters.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/IService.h"
#include "playerdata/ports/IAnalyticsHub.h"

namespace Fakes {

class RecordingAnalyticsHub : public Zarvex::Services::IService, public Zarvex::Ports::IAnalyticsHub {
public:
    std::vector<std::string> events;
    // Each event's name with a copy of its parameters.
    std::vector<std::pair<std::string, ParamDict>> records;
    std::vector<std::string> properties;
    std::vector<std::pair<std::string, ParamDict>> sent;

    Zarvex::Services::ServiceStatus Init() override { return Zarvex::Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}

    void SendEvent(std::string_view eventName, float, const ParamDict* parameters,
                   const ProviderNames*) override {
        sent.emplace_back(std::string(eventName), parameters ? *parameters : ParamDict{});
        std::string line(eventName);
        if (parameters)
            if (auto it = parameters->find("item"); it != parameters->end())
                if (const auto* text = std::any_cast<std::string>(&it->second)) line += " item=" + *text;
        events.push_back(line);
        records.emplace_back(std::string(eventName), parameters ? *parameters : ParamDict{});
    }
    void SetUserProperty(std::string_view propertyName, std::any value, const ProviderNames*) override {
        std::string text = "?";
        if (const auto* s = std::any_cast<std::string>(&value)) text = *s;
        if (const auto* i = std::any_cast<int>(&value)) text = std::to_string(*i);
        properties.push_back(std::string(propertyName) + "=" + text);
    }

    static void Register(Engine::TypeRegistry& registry) {
        if (registry.Of<RecordingAnalyticsHub>()) return;
        registry.Class<RecordingAnalyticsHub>(Zarvex::Ports::IAnalyticsHub::ServiceTypeName)
            .Implements<Zarvex::Services::IService>();
    }
};

}  // namespace Fakes
