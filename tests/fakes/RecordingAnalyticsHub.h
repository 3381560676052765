#pragma once
// The analytics hub as its senders see it, recording each event as "name item=<id>" (the
// "item" parameter when there is one) and each user property as "name=value"; `sent` keeps each
// event whole: its value, its parameters as sent, and its text and bool ones as text.
#include <any>
#include <map>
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
    std::vector<std::string> properties;
    struct Sent {
        std::string name;
        float value = 0;
        std::map<std::string, std::string> parameters;  // bools as "true" / "false"
        ParamDict all;
    };
    std::vector<Sent> sent;

    Zarvex::Services::ServiceStatus Init() override { return Zarvex::Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}

    void SendEvent(std::string_view eventName, float value, const ParamDict* parameters,
                   const ProviderNames*) override {
        std::string line(eventName);
        if (parameters)
            if (auto it = parameters->find("item"); it != parameters->end())
                if (const auto* text = std::any_cast<std::string>(&it->second)) line += " item=" + *text;
        events.push_back(line);
        Sent whole{std::string(eventName), value, {}, parameters ? *parameters : ParamDict{}};
        if (parameters)
            for (const auto& [key, any] : *parameters) {
                if (const auto* text = std::any_cast<std::string>(&any)) whole.parameters[key] = *text;
                if (const auto* flag = std::any_cast<bool>(&any))
                    whole.parameters[key] = *flag ? "true" : "false";
            }
        sent.push_back(std::move(whole));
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
