#pragma once
#include <map>
#include <string>

#include "ads/core/AdResponse.h"
#include "game/ports/AD_TYPE.h"

namespace Zarvex::Ads {

// The mediation bridge's "sdk_" events, tagged with a funnel id per ad type that each load
// trigger renews. Process-wide; main thread only.
class SDKEvents {
public:
    using AD_TYPE = Game::Ports::AD_TYPE;

    static void Init(const std::string& providerName);
    // Back to a fresh process: no provider name, no funnel ids.
    static void ClearForNewRun();
    // The current funnel id of the type; empty before its first load trigger.
    static std::string FunnelId(AD_TYPE adType);

    static void LoadTriggeredEvent(AD_TYPE adType);
    static void DisplayTriggeredEvent(AD_TYPE adType);
    static void OnDisplayStartedEvent(AD_TYPE adType, AnalyticsMap* parameters);
    static void OnLoadSuccessEvent(AD_TYPE adType, AnalyticsMap* parameters);
    static void OnLoadFailedEvent(AD_TYPE adType, AnalyticsMap* parameters);
    static void OnDisplaySuccessEvent(AD_TYPE adType, AnalyticsMap* parameters);
    static void OnDisplayFailedEvent(AD_TYPE adType, AnalyticsMap* parameters);
    static void OnDisplayRewardedEvent(AD_TYPE adType, AnalyticsMap* parameters);
    static void OnDisplayClickedEvent(AD_TYPE adType, AnalyticsMap* parameters);
    static void OnDisplayPaidEvent(AD_TYPE adType, AnalyticsMap* parameters);
    static void SendEvent(AD_TYPE adType, const std::string& eventName);
    static void SendEvent(AD_TYPE adType, const std::string& eventName, AnalyticsMap* parameters);
};

}  // namespace Zarvex::Ads
