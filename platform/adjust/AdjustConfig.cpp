/*
 * Fills in the start configuration; the setters store their value as given, except for the log
 * level, which depends on a permission from the constructor.
 */
#include "platform/adjust/AdjustConfig.h"

namespace Platform {

AdjustConfig::AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel)
    : _appToken(std::move(appToken)),
      _environment(environment),
      _allowSuppressLogLevel(allowSuppressLogLevel) {}

// Suppress without the permission is stored as Assert; with it, Suppress stays. Other levels pass
// unchanged either way.
void AdjustConfig::setLogLevel(AdjustLogLevel logLevel) {
    // Without the permission the SDK keeps its quietest real level instead of silence.
    _logLevel =
        logLevel == AdjustLogLevel::Suppress && !_allowSuppressLogLevel ? AdjustLogLevel::Assert : logLevel;
}

void AdjustConfig::setSendInBackground(bool enabled) {
    _sendInBackground = enabled;
}

void AdjustConfig::setEventBufferingEnabled(bool enabled) {
    _eventBufferingEnabled = enabled;
}

void AdjustConfig::setLaunchDeferredDeeplink(bool enabled) {
    _launchDeferredDeeplink = enabled;
}

// One-way: no setter turns it on again, so a configuration that needs it must be built anew.
void AdjustConfig::deactivateSKAdNetworkHandling() {
    _skAdNetworkHandling = false;
}

}  // namespace Platform
