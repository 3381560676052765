#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/core/AdResponse.h"
#include "ads/core/SubscriberList.h"
#include "engine/core/Task.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceTimeoutOverride.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServiceInitializedEvent.h"
#include "game/ports/IAdsService.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

class AbstractAdsProvider;
class AdsConfigProvider;
class BannerTypeMechanism;
class InterstitialTypeMechanism;
class RewardedTypeMechanism;
class AdTypeMechanism;

using AD_TYPE = Game::Ports::AD_TYPE;

// The game's one entry to advertising: a registry service that discovers the mediation
// provider, passes it the player's consent, creates one mechanism per ad type and preloads the
// configured types. Every show answers an AD_STATUS and never throws; static events tell
// listeners when an ad was loaded, started, closed or paid. Main thread only, except the
// subscriber lists of the static events, which are lock-free.
class AdsManager : public Services::IServiceAsync,
                   public Services::IServiceWithDependencies,
                   public Services::IServiceTimeoutOverride,
                   public Game::Ports::IAdsService {
public:
    static constexpr const char* LOG_EMITTER_ID = "AdsManager";
    using ParamDict = Game::Ports::IAdsService::ParamDict;

    static void RegisterType(Engine::TypeRegistry& registry);

    AdsManager();
    ~AdsManager() override;

    // Registry contract.
    int SubscribeOnInitialized(InitializedHandler handler) override;
    void UnsubscribeOnInitialized(int id) override;
    Services::ServiceStatus Init() override;
    void ResetService() override;
    std::vector<Services::ServiceType> GetDependencyClasses() override;
    std::int32_t InitTimeoutDelay() const override { return -1; }

    // Shows. The context is copied: the funnel adds its keys to its own map.
    Engine::Task<AD_STATUS> ShowRewarded(std::string location, std::function<void()> rewardedCallBack,
                                         std::string funnelId = {},
                                         const ParamDict* analyticsContext = nullptr) override;
    Engine::Task<AD_STATUS> ShowRewarded(std::string location, std::string funnelId,
                                         const ParamDict* analyticsContext = nullptr);
    Engine::Task<AD_STATUS> ShowInterstitial(std::string location, std::string funnelId = {},
                                             const ParamDict* analyticsContext = nullptr) override;
    Engine::Task<AD_STATUS> ShowInterstitialAfterWonGame(std::string location, std::string funnelId = {},
                                                         const ParamDict* analyticsContext = nullptr);
    Engine::Task<AD_STATUS> ShowInterstitialAfterLostGame(std::string location, std::string funnelId = {},
                                                          const ParamDict* analyticsContext = nullptr);
    Engine::Task<AD_STATUS> ShowInterstitialWithTimerConditionOnly(
        std::string location, std::string funnelId = {}, const ParamDict* analyticsContext = nullptr);
    Engine::Task<AD_STATUS> ShowBanner(std::string location, std::string funnelId = {},
                                       const ParamDict* analyticsContext = nullptr) override;
    Engine::Task<AdResponse> HideBanner();
    // std::out_of_range naming "adType" for a type without mechanism.
    bool IsAdReady(AD_TYPE adType) override;
    bool CanDisplay(AD_TYPE adType) override;
    std::int32_t TimeBetweenAds() override;
    // The port's view of the static loaded and closed events below; cross-promotion has none.
    int SubscribeLoaded(AD_TYPE adType, LoadedHandler handler) override;
    void UnsubscribeLoaded(AD_TYPE adType, int id) override;
    int SubscribeClosed(AD_TYPE adType, ClosedHandler handler) override;
    void UnsubscribeClosed(AD_TYPE adType, int id) override;

    const std::shared_ptr<AdsConfigProvider>& GetAdsConfigProvider() const { return _adsConfigProvider; }
    bool IsInitialized() const { return _isInitialized; }
    float LastTimeAdsSeen() const;
    float OnGameStartTime() const;
    int WonGamesCount() const;
    int LostGamesCount() const;

    AbstractAdsProvider* Provider() const { return _adsProvider.get(); }
    BannerTypeMechanism* BannerMechanism() const { return _bannerMechanism.get(); }
    InterstitialTypeMechanism* InterstitialMechanism() const { return _interMechanism.get(); }
    RewardedTypeMechanism* RewardedMechanism() const { return _rewardedMechanism.get(); }

    // Play time of the registry's game timer (the engine's real time without one).
    double GameTime() const;
    // Runs the action in the executor's next update phase (at once without an executor).
    void ExecuteInUpdate(std::function<void()> action);

    // The static events, with their raise operations.
    using OnAdLoaded = SubscriberList<const AdResponse&>;
    using OnAdStarted = SubscriberList<const std::string&>;
    using OnAdClosed = SubscriberList<const std::string&, const AdResponse&>;
    using OnBannerHidden = SubscriberList<const AdResponse&>;
    using OnAdPaid = SubscriberList<AD_TYPE, const AdResponse&>;
    static OnAdLoaded& OnInterstitialLoaded();
    static OnAdLoaded& OnRewardedLoaded();
    static OnAdLoaded& OnBannerLoaded();
    static OnAdStarted& OnInterstitialStarted();
    static OnAdStarted& OnRewardedStarted();
    static OnAdStarted& OnBannerStarted();
    static OnAdClosed& OnInterstitialClosed();
    static OnAdClosed& OnRewardedClosed();
    static OnBannerHidden& OnBannerClosed();
    static OnAdPaid& OnPaidDisplayEvent();
    static void TriggerOnInterstitialLoaded(const AdResponse& loadingStatus);
    static void TriggerOnRewardedLoaded(const AdResponse& loadingStatus);
    static void TriggerOnBannerLoaded(const AdResponse& loadingStatus);
    static void TriggerOnInterstitialStarted(const std::string& location);
    static void TriggerOnRewardedStarted(const std::string& location);
    static void TriggerOnBannerStarted(const std::string& location);
    static void TriggerOnInterstitialClosed(const std::string& location, const AdResponse& displayStatus);
    static void TriggerOnRewardedClosed(const std::string& location, const AdResponse& displayStatus);
    static void TriggerOnBannerClosed(const AdResponse& hideStatus);
    static void TriggerOnAdPaid(AD_TYPE adType, const AdResponse& displayStatus);
    // Drops every subscriber of the static events (a new run, tests).
    static void ClearStaticEvents();

private:
    void SetUserConsent();
    void OnGameStart();
    void OnInitFailed(const Engine::TaskBase& task);
    Engine::Task<> InitializeProvider();
    Engine::Task<> StartupLoads();
    AdTypeMechanism& MechanismOf(AD_TYPE adType) const;
    // The mechanism's display on the executor, its status as the answer; a failure or a
    // missing mechanism answers FAILURE_RETRYABLE.
    Engine::Task<AD_STATUS> ToStatus(std::function<Engine::Task<AdResponse>()> display, std::string what);
    static std::shared_ptr<AnalyticsMap> CopyContext(const ParamDict* analyticsContext);

    std::shared_ptr<AdsConfigProvider> _adsConfigProvider;
    std::shared_ptr<AbstractAdsProvider> _adsProvider;
    std::unique_ptr<BannerTypeMechanism> _bannerMechanism;
    std::unique_ptr<InterstitialTypeMechanism> _interMechanism;
    std::unique_ptr<RewardedTypeMechanism> _rewardedMechanism;
    bool _isInitializing = false;
    bool _isInitialized = false;
    Services::ServiceInitializedEvent _onInitialized;
    std::string _servicesInitializedKey;
    int _consentSubscription = 0;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::Ads
