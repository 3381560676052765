#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "game/ports/AD_STATUS.h"
#include "game/ports/AD_TYPE.h"
#include "playerdata/ports/IAnalyticsHub.h"

namespace Game::Ports {

// What the race game and the meta-game need of the ads service (ads/, above them). The service
// implements it and is registered under ServiceTypeName, so a caller finds it in the registry
// with Zarvex::Ports::ServicePort::Get<IAdsService>. Every show answers a status and never
// throws; the reward action runs on the main thread only when the reward was earned.
// Main thread only.
class IAdsService {
public:
    static constexpr const char* ServiceTypeName = "Zarvex.Ads.AdsManager";

    using ParamDict = Zarvex::Ports::IAnalyticsHub::ParamDict;

    virtual ~IAdsService() = default;
    virtual bool IsAdReady(AD_TYPE adType) = 0;
    virtual Engine::Task<AD_STATUS> ShowInterstitial(std::string location, std::string funnelId = {},
                                                     const ParamDict* analyticsContext = nullptr) = 0;
    virtual Engine::Task<AD_STATUS> ShowRewarded(std::string location, std::function<void()> rewardedCallBack,
                                                 std::string funnelId = {},
                                                 const ParamDict* analyticsContext = nullptr) = 0;
    virtual Engine::Task<AD_STATUS> ShowBanner(std::string location, std::string funnelId = {},
                                               const ParamDict* analyticsContext = nullptr) = 0;
    // Whether the type's display rule would let a display through now (the interstitial's
    // pacing, the service being up); a service without that rule answers no.
    virtual bool CanDisplay(AD_TYPE /*adType*/) { return false; }
    // The ads configuration's time between two ads, whole seconds; -1 without a configuration.
    virtual std::int32_t TimeBetweenAds() { return -1; }

    // The service's loaded and closed events, raised on the main thread: a load's status, and a
    // display's location and status at its close (a banner's location is empty). Subscribing
    // answers an id for the matching unsubscribe; a service without such events answers 0 and
    // never calls back.
    using LoadedHandler = std::function<void(AD_STATUS status)>;
    using ClosedHandler = std::function<void(const std::string& location, AD_STATUS status)>;
    virtual int SubscribeLoaded(AD_TYPE /*adType*/, LoadedHandler /*handler*/) { return 0; }
    virtual void UnsubscribeLoaded(AD_TYPE /*adType*/, int /*id*/) {}
    virtual int SubscribeClosed(AD_TYPE /*adType*/, ClosedHandler /*handler*/) { return 0; }
    virtual void UnsubscribeClosed(AD_TYPE /*adType*/, int /*id*/) {}
};

}  // namespace Game::Ports
