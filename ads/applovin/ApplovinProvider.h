#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ads/core/AbstractAdsProvider.h"
#include "ads/core/AdResponse.h"
#include "engine/core/TaskCompletionSource.h"
#include "platform/mediation/MediationAdInfo.h"
#include "platform/mediation/MediationErrorInfo.h"
#include "platform/mediation/MediationSdkConfiguration.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

class ApplovinMAXConfig;
class BannerMechanism;
class InterstitialMechanism;
class RewardedMechanism;

// The bridge to the ad mediation SDK: starts it with the SDK key, the player's ids and consent
// and the ad network's privacy option, and wraps its interstitial, rewarded and banner units.
// The SDK's initialised callback comes on its callback thread and is handed to the main thread;
// Init gives up after the configuration's time-out, so a silent SDK cannot hold the start of the
// game. Main thread only.
class ApplovinProvider : public AbstractAdsProvider {
public:
    static constexpr const char* NAME = "AppLovinMAX";
    static void RegisterType(Engine::TypeRegistry& registry);

    ApplovinProvider();
    ~ApplovinProvider() override;

    std::string Name() const override { return NAME; }
    bool IsReady() const override;
    bool IsInterstitialReady() override;
    bool IsRewardedReady() override;
    bool IsBannerReady() override;
    void SetupConfigurations(AdsManager& managerInstance) override;
    Engine::Task<bool> Init(AdsManager& managerInstance) override;
    void SetUserConsent(bool consent) override { _userConsent = consent; }
    bool IsInterstitialIdSetup() override { return !_interstitialId.empty(); }
    bool IsRewardedIdSetup() override { return !_rewardedId.empty(); }
    bool IsBannerIdSetup() override { return !_bannerId.empty(); }
    Engine::Task<AdResponse> LoadInterstitial() override;
    Engine::Task<AdResponse> LoadRewarded() override;
    Engine::Task<AdResponse> LoadBanner() override;
    Engine::Task<AdResponse> DisplayInterstitial() override;
    Engine::Task<AdResponse> DisplayRewarded() override;
    Engine::Task<AdResponse> DisplayBanner() override;
    Engine::Task<AdResponse> HideBanner() override;
    // std::out_of_range naming "adType" for a type without unit.
    AbstractAdMechanism* GetAdMechanism(Game::Ports::AD_TYPE adType) override;

    // The response of an SDK ad information; status 0 unless one is given (then logged).
    static AdResponse ConvertFromAdInfo(const Platform::MediationAdInfo& adInfo,
                                        std::optional<AD_STATUS> status = std::nullopt);
    static AdResponse ConvertFromErrorInfo(const Platform::MediationErrorInfo& errorInfo);

    InterstitialMechanism* Interstitial() const { return _interstitialMechanism.get(); }
    RewardedMechanism* Rewarded() const { return _rewardedMechanism.get(); }
    BannerMechanism* Banner() const { return _bannerMechanism.get(); }
    const std::string& UserIdSent() const { return _userIdSent; }

private:
    void SetUserId();
    void OnInitCallback(const Platform::MediationSdkConfiguration& sdkConfiguration);
    Engine::Task<> WatchInit(int timeoutMs);
    void Unsubscribe();

    bool _userConsent = false;
    std::shared_ptr<ApplovinMAXConfig> _config;
    std::string _rewardedId;
    std::string _interstitialId;
    std::string _bannerId;
    std::optional<Engine::TaskCompletionSource<bool>> _initTcs;
    std::unique_ptr<InterstitialMechanism> _interstitialMechanism;
    std::unique_ptr<RewardedMechanism> _rewardedMechanism;
    std::unique_ptr<BannerMechanism> _bannerMechanism;
    std::string _userIdSent;
    int _initSubscription = 0;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::Ads
