#pragma once
#include <string>

#include "analytics/providers/AnalyticsConfigTemplate.h"
#include "platform/adjust/AdjustConfig.h"
#include "platform/adjust/AdjustEnvironment.h"
#include "platform/adjust/AdjustLogLevel.h"

namespace Zarvex::Analytics {

// The Adjust provider's config ("Adjust" in the analytics configuration). The tokens are
// deployment settings: empty in the shipped content, filled by a deployment's overlay, and
// never written to a log.
class AdjustAnalyticsConfig : public AnalyticsConfigTemplate {
public:
    static constexpr const char* CONFIG_TYPE = "AdjustAnalyticsConfig";

    AdjustAnalyticsConfig() { name = "Adjust"; }
    void ReadFields(const Engine::OrderedJson& entry) override;

    Platform::AdjustEnvironment Environment() const {
        return ForProduction ? Platform::AdjustEnvironment::Production : Platform::AdjustEnvironment::Sandbox;
    }
    Platform::AdjustLogLevel LogLevel() const { return logLevel; }
    const std::string& AppToken() const { return AdjustAppTokenAndroid; }
    const std::string& IAPEventToken() const { return AdjustIAPEventTokenAndroid; }

    // The SDK's start configuration.
    Platform::AdjustConfig ToAdjustConfig() const;

    bool ForProduction = false;
    Platform::AdjustLogLevel logLevel = Platform::AdjustLogLevel::Verbose;
    std::string AdjustAppTokenIOS;
    std::string AdjustIAPEventTokenIOS;
    std::string AdjustAppTokenAndroid;
    std::string AdjustIAPEventTokenAndroid;
};

}  // namespace Zarvex::Analytics
