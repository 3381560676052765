#pragma once
#include <any>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/pooling/DictPool.h"

namespace Zarvex::Ports {

// What player data (and every sender below the analytics subsystem) needs of the analytics
// hub. The hub implements it and is registered under ServiceTypeName, so a sender finds it in
// the service registry by that name, exactly as by its type. Main thread only.
class IAnalyticsHub {
public:
    static constexpr const char* ServiceTypeName = "Zarvex.Analytics.AnalyticsCenter";

    using ParamDict = std::unordered_map<std::string, std::any>;
    using ProviderNames = std::vector<std::string>;

    // The hub's shared pool of parameter dictionaries.
    static Pooling::DictPool<std::string, std::any>& ParamDictPool();

    virtual ~IAnalyticsHub() = default;
    // The hub takes its own copy of the parameters at once, so the caller may return them to the pool.
    virtual void SendEvent(std::string_view eventName, float value, const ParamDict* parameters = nullptr,
                           const ProviderNames* providers = nullptr) = 0;
    virtual void SetUserProperty(std::string_view propertyName, std::any value,
                                 const ProviderNames* providers = nullptr) = 0;
};

}  // namespace Zarvex::Ports
