#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/core/AdResponse.h"
#include "engine/core/Task.h"
#include "game/ports/AD_TYPE.h"
#include "playerdata/backend/AsyncResult.h"

namespace Zarvex::BackOff {
class ExponentialBackOffAsync;
}  // namespace Zarvex::BackOff

namespace Zarvex::Ads {

class AdsManager;
class AbstractAdsProvider;
class LoadingConfigTemplate;

using AD_TYPE = Game::Ports::AD_TYPE;
// The analytics context of one display: one map shared by every step of it.
using AdContext = std::shared_ptr<AnalyticsMap>;

// What every ad type shares: the loading loop with back-off, the loaded flag, load before
// display, the 2.0 s repeat guard and the display funnel, each step reported to AdsEvents under
// one funnel id. Main thread only; every answer is a value, nothing is thrown to the callers.
class AdTypeMechanism {
public:
    static constexpr const char* LOG_EMITTER_ID = "AdTypeMechanism";
    // A request within this many seconds (inclusive) of the last accepted one gets its result.
    static constexpr double RepeatGuardSeconds = 2.0;

    AdTypeMechanism(AD_TYPE type, AdsManager& adsManager, AbstractAdsProvider& provider,
                    const LoadingConfigTemplate& loadingConfig);
    virtual ~AdTypeMechanism();
    AdTypeMechanism(const AdTypeMechanism&) = delete;
    AdTypeMechanism& operator=(const AdTypeMechanism&) = delete;

    virtual Engine::Task<AD_STATUS> LoadBeforeDisplay(std::string funnelId, std::string location,
                                                      AdContext context);
    virtual bool ShouldDisplay();
    virtual AdContext GetShouldDisplayContext(AdContext context);
    virtual Engine::Task<AdResponse> DisplayAd(std::string funnelId, std::string location, AdContext context);
    virtual bool IsProviderAdLoaded() = 0;
    virtual Engine::Task<AdResponse> LoadFromProvider() = 0;
    virtual Engine::Task<AdResponse> DisplayAdFromProvider(std::string location, std::string funnelId,
                                                           AdContext context) = 0;

    bool IsAdReady() const { return _isAdLoaded; }
    bool IsAdLoaded() const { return _isAdLoaded; }
    AD_TYPE Type() const { return _selfType; }
    // SUCCESS when the restarted loading loop ends with success, FAILURE_DEFINITE otherwise.
    Engine::Task<AD_STATUS> LoadAd();
    // The guarded entry of every display.
    Engine::Task<AdResponse> SafelyDisplayAd(std::string funnelId, std::string location, AdContext context);

    // Whether a network is reachable; the platform's answer unless a test replaces it (null restores).
    static void SetNetworkReachableSource(std::function<bool()> source);
    static bool IsNetworkReachable();

protected:
    // The provider's task as a value: a failure, a cancellation or a call that throws becomes
    // FAILURE_RETRYABLE with the reason as error message.
    static Engine::Task<AdResponse> Guarded(std::function<Engine::Task<AdResponse>()> call, std::string what);
    static std::string NewFunnelId();
    double GameTime() const;
    static double RealTime();

    AD_TYPE _selfType;
    AdsManager* _adsManager;
    AbstractAdsProvider* _providerInstance;
    std::unique_ptr<BackOff::ExponentialBackOffAsync> _loadingBackOff;
    double _startLoadTime = 0;
    bool _isAdLoaded = false;
    double _startDisplayTime = -1;
    Engine::Task<AdResponse> _displayTask;
    int _nbSpams = 0;
    // Expires with the mechanism: continuations check it after each wait.
    std::shared_ptr<int> _life = std::make_shared<int>(0);

private:
    Engine::Task<BackOff::AsyncResult> AttemptToLoadAd(std::string loopId, int attemptIndex);
};

}  // namespace Zarvex::Ads
