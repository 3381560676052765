/*
 * Collects the options handed to Adjust::start, which stores its own copy, so changing this object
 * afterwards does not affect a started SDK. Token, environment and the suppress permission are
 * fixed by the constructor; the other options start from the defaults below.
 */
#pragma once
#include <string>

#include "platform/adjust/AdjustEnvironment.h"
#include "platform/adjust/AdjustLogLevel.h"

namespace Platform {

// The Adjust SDK's start configuration.
class AdjustConfig {
public:
    // The permission defaults to false, so a caller that wants full silence must ask for it here
    // as well as in setLogLevel.
    AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel = false);

    void setLogLevel(AdjustLogLevel logLevel);
    void setSendInBackground(bool enabled);
    void setEventBufferingEnabled(bool enabled);
    void setLaunchDeferredDeeplink(bool enabled);
    void deactivateSKAdNetworkHandling();

    const std::string& AppToken() const { return _appToken; }
    AdjustEnvironment Environment() const { return _environment; }
    bool AllowSuppressLogLevel() const { return _allowSuppressLogLevel; }
    // The level in effect, which may differ from the one passed to setLogLevel.
    AdjustLogLevel LogLevel() const { return _logLevel; }
    bool SendInBackground() const { return _sendInBackground; }
    bool EventBufferingEnabled() const { return _eventBufferingEnabled; }
    bool LaunchDeferredDeeplink() const { return _launchDeferredDeeplink; }
    bool SKAdNetworkHandling() const { return _skAdNetworkHandling; }

private:
    std::string _appToken;
    AdjustEnvironment _environment;
    bool _allowSuppressLogLevel;
    AdjustLogLevel _logLevel = AdjustLogLevel::Info;
    bool _sendInBackground = false;
    bool _eventBufferingEnabled = false;
    bool _launchDeferredDeeplink = false;
    // The one switch that starts on, which is why it has a deactivate call rather than a setter.
    bool _skAdNetworkHandling = true;
};

}  // namespace Platform
