#pragma once
#include <memory>
#include <string>

#include "foundation/dates/DebugStateEnum.h"
#include "foundation/dates/ServiceUpdateStateEnum.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Dates {

// Settings asset of the online clock service. The shipped address is a placeholder under a host
// that never resolves; a deployment overlays its own.
class OnlineTimeServiceSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "OnlineTime/OnlineTimeServiceSettings";
    // The home page of a public, widely available site: only its "Date" header is read.
    static constexpr const char* DefaultOnlineCheckUrl = "https://www.wikipedia.org/";

    // The asset at PATH_IN_RESOURCES, or a default instance (no line) when it is missing.
    static std::shared_ptr<OnlineTimeServiceSettings> GetSettings();

    const std::string& OnlineCheckUrl() const { return onlineCheckUrl; }
    DebugStateEnum DebugState() const { return _debugState; }
    ServiceUpdateStateEnum ServiceUpdateState() const { return _servceUpdateState; }
    int OnlineCheckRetryCount() const { return _onlineCheckRetryCount; }
    int DelayBetweenRetries() const { return _delayBetweenRetries; }
    float UpdateClockTimeout() const { return _updateClockTimeout; }

    // Serialised fields, in order.
    std::string onlineCheckUrl = DefaultOnlineCheckUrl;
    DebugStateEnum _debugState = DebugStateEnum::NONE;
    ServiceUpdateStateEnum _servceUpdateState = ServiceUpdateStateEnum::AUTOMATIC;
    int _onlineCheckRetryCount = 3;
    int _delayBetweenRetries = 200;    // milliseconds
    float _updateClockTimeout = 2.0f;  // seconds
};

}  // namespace Zarvex::Dates
