#pragma once
#include <cstdint>
#include <memory>

#include "ads/config/BannerLoadingConfig.h"
#include "ads/config/BannerPosition.h"
#include "ads/config/InterstitialLoadingConfig.h"
#include "ads/config/RewardedLoadingConfig.h"
#include "engine/scene/Template.h"

namespace Zarvex::Ads {

// The ads' main settings asset ("Ads/AdsConfig"): interstitial pacing, the overlay templates,
// the waiting limits, the banner position and the three loading loops. The code's defaults
// apply where the asset or a value is missing. Main thread only.
class AdsConfigProvider {
public:
    static constexpr const char* filePath = "Ads";
    static constexpr const char* fileName = "AdsConfig";
    using TemplateRef = std::shared_ptr<const Engine::Template>;

    static void RegisterType(Engine::TypeRegistry& registry);

    // The single configuration: the resource, else the defaults; loading loops resolved.
    static std::shared_ptr<AdsConfigProvider> Instance();
    // Forgets the held instance, so the next Instance looks it up again (tests, content reload).
    static void ClearInstance();

    BannerPosition GetBannerPosition() const { return bannerPosition; }
    float DelayToRewardUser() const { return delayToRewardUser; }
    const TemplateRef& RewardWaitingScreenTemplate() const { return rewardWaitingScreenTemplate; }
    const TemplateRef& LoadingScreenTemplate() const { return loadingScreenTemplate; }
    const std::shared_ptr<BannerLoadingConfig>& BannerLoadConfig() const { return bannerLoadingConfig; }
    const std::shared_ptr<InterstitialLoadingConfig>& InterstitialLoadConfig() const {
        return interstitialLoadingConfig;
    }
    const std::shared_ptr<RewardedLoadingConfig>& RewardedLoadConfig() const { return rewardedLoadingConfig; }

    std::int32_t TimeBeforeFirstAd() const { return timeBeforeFirstAd; }
    void SetTimeBeforeFirstAd(std::int32_t value) { timeBeforeFirstAd = value > 0 ? value : 0; }
    std::int32_t TimeBetweenAds() const { return timeBetweenAds; }
    void SetTimeBetweenAds(std::int32_t value) { timeBetweenAds = value > 0 ? value : 0; }
    std::int32_t GamesCountBetweenAds() const { return gamesCountBetweenAds; }
    void SetGamesCountBetweenAds(std::int32_t value) { gamesCountBetweenAds = value > 0 ? value : 0; }
    std::int32_t WonGamesCountBetweenAds() const { return wonGamesCountBetweenAds; }
    void SetWonGamesCountBetweenAds(std::int32_t value) { wonGamesCountBetweenAds = value > 0 ? value : 0; }
    std::int32_t LostGamesCountBetweenAds() const { return lostGamesCountBetweenAds; }
    void SetLostGamesCountBetweenAds(std::int32_t value) { lostGamesCountBetweenAds = value > 0 ? value : 0; }
    float LoadingScreenMaxTime() const { return loadingScreenMaxTime; }
    void SetLoadingScreenMaxTime(float value) { loadingScreenMaxTime = value > 0 ? value : 0; }
    float SplashScreenAdsLoadingTimeout() const { return splashScreenAdsLoadingTimeout; }
    void SetSplashScreenAdsLoadingTimeout(float value) {
        splashScreenAdsLoadingTimeout = value > 0 ? value : 0;
    }
    bool OnlyPrintAfterLoseWhenMaxLoseReached() const { return onlyPrintAfterLoseWhenMaxLoseReached; }
    void SetOnlyPrintAfterLoseWhenMaxLoseReached(bool value) { onlyPrintAfterLoseWhenMaxLoseReached = value; }
    bool PrintWhenTimersAndGamesConditionsAreFulfilled() const {
        return printWhenTimersAndGamesConditionsAreFulfilled;
    }
    void SetPrintWhenTimersAndGamesConditionsAreFulfilled(bool value) {
        printWhenTimersAndGamesConditionsAreFulfilled = value;
    }

    // Resolves the three loading configurations again into this asset: the authored member,
    // else the resource "Ads/<type>", else the defaults.
    void SetupConfiguration();
    // There is no remote source for these values.
    void InitializeFromRemoteSettings() {}

    BannerPosition bannerPosition = BannerPosition::BOTTOM;
    float delayToRewardUser = 3.0f;
    TemplateRef rewardWaitingScreenTemplate;
    std::int32_t timeBeforeFirstAd = 30;
    std::int32_t timeBetweenAds = 30;
    std::int32_t gamesCountBetweenAds = 0;
    std::int32_t wonGamesCountBetweenAds = 0;
    std::int32_t lostGamesCountBetweenAds = 0;
    bool onlyPrintAfterLoseWhenMaxLoseReached = false;
    bool printWhenTimersAndGamesConditionsAreFulfilled = true;
    TemplateRef loadingScreenTemplate;
    float loadingScreenMaxTime = 3.0f;
    float splashScreenAdsLoadingTimeout = 0.0f;
    std::shared_ptr<BannerLoadingConfig> bannerLoadingConfig;
    std::shared_ptr<InterstitialLoadingConfig> interstitialLoadingConfig;
    std::shared_ptr<RewardedLoadingConfig> rewardedLoadingConfig;
};

// Whole seconds of a float setting as milliseconds: truncated, then times 1000; negative and
// NaN give 0 and huge values stop at the largest whole second an int holds.
int WholeSecondsToMilliseconds(float seconds);
// seconds × 1000 in single precision, truncated; clamped the same way.
int SecondsToMilliseconds(float seconds);

}  // namespace Zarvex::Ads
