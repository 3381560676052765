/*
 * Builds the single ads configuration on first use and holds it until it is cleared. Instance
 * tries the resource, falls back to a default object, and then fills the three loading
 * configurations in the same way, so callers find none of them null. The two free functions turn
 * float seconds into bounded int milliseconds.
 */
#include "ads/config/AdsConfigProvider.h"

#include <climits>
#include <cmath>

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

namespace {

std::shared_ptr<AdsConfigProvider>& Held() {
    // A function-local static is built on the first call, so it does not depend on the order in
    // which other files' statics are initialised.
    static std::shared_ptr<AdsConfigProvider> instance;
    return instance;
}

template <class T>
std::shared_ptr<T> LoadResource(const std::string& path) {
    // Both tests come before Load: an unregistered type or an unknown path gives null, which the
    // callers replace with defaults.
    if (!Engine::TypeRegistry::Main().Of<T>() || !Engine::Resources::Resolve(path)) return nullptr;
    return Engine::Resources::Load<T>(path);
}

template <class T>
void Resolve(std::shared_ptr<T>& member, const char* simpleName) {
    // A member that is already set, authored or from an earlier call, is kept, so running the
    // setup again replaces nothing.
    if (member) return;
    member = LoadResource<T>(std::string(AdsConfigProvider::filePath) + "/" + simpleName);
    if (!member) member = std::make_shared<T>();
}

}  // namespace

std::shared_ptr<AdsConfigProvider> AdsConfigProvider::Instance() {
    auto& held = Held();
    if (!held) {
        held = LoadResource<AdsConfigProvider>(std::string(filePath) + "/" + fileName);
        if (!held) held = std::make_shared<AdsConfigProvider>();
        held->SetupConfiguration();
    }
    return held;
}

void AdsConfigProvider::ClearInstance() {
    // Code that still holds the old shared pointer keeps using that object.
    Held().reset();
}

void AdsConfigProvider::SetupConfiguration() {
    Resolve(bannerLoadingConfig, "BannerLoadingConfig");
    Resolve(interstitialLoadingConfig, "InterstitialLoadingConfig");
    Resolve(rewardedLoadingConfig, "RewardedLoadingConfig");
}

int WholeSecondsToMilliseconds(float seconds) {
    // Written as a negation so that NaN, which fails the comparison, gives 0 as well.
    if (!(seconds > 0)) return 0;
    constexpr float maxSeconds = static_cast<float>(INT_MAX / 1000);
    // The cap is 2147483 seconds, or 2147483000 ms. Testing it first keeps both the cast and the
    // product within int.
    if (seconds >= maxSeconds) return static_cast<int>(maxSeconds) * 1000;
    // The fraction goes before the multiplication: 2.9 gives 2000 and 0.5 gives 0.
    return static_cast<int>(seconds) * 1000;
}

int SecondsToMilliseconds(float seconds) {
    if (!(seconds > 0)) return 0;
    // Multiplying first keeps the fraction: 0.5 gives 500. A product that overflows to infinity is
    // caught by the cap below.
    float product = seconds * 1000.0f;
    // 2147483520 is the largest float below INT_MAX.
    if (product >= 2147483520.0f) return 2147483520;
    return static_cast<int>(product);
}

void AdsConfigProvider::RegisterType(Engine::TypeRegistry& registry) {
    using T = AdsConfigProvider;
    registry.Class<T>("Zarvex.Ads.AdsConfigProvider")
        .Field("bannerPosition", &T::bannerPosition)
        .Field("delayToRewardUser", &T::delayToRewardUser)
        .Field("rewardWaitingScreenTemplate", &T::rewardWaitingScreenTemplate)
        .Field("timeBeforeFirstAd", &T::timeBeforeFirstAd)
        .Field("timeBetweenAds", &T::timeBetweenAds)
        .Field("gamesCountBetweenAds", &T::gamesCountBetweenAds)
        .Field("wonGamesCountBetweenAds", &T::wonGamesCountBetweenAds)
        .Field("lostGamesCountBetweenAds", &T::lostGamesCountBetweenAds)
        .Field("onlyPrintAfterLoseWhenMaxLoseReached", &T::onlyPrintAfterLoseWhenMaxLoseReached)
        .Field("printWhenTimersAndGamesConditionsAreFulfilled",
               &T::printWhenTimersAndGamesConditionsAreFulfilled)
        .Field("loadingScreenTemplate", &T::loadingScreenTemplate)
        .Field("loadingScreenMaxTime", &T::loadingScreenMaxTime)
        .Field("splashScreenAdsLoadingTimeout", &T::splashScreenAdsLoadingTimeout)
        .Field("bannerLoadingConfig", &T::bannerLoadingConfig)
        .Field("interstitialLoadingConfig", &T::interstitialLoadingConfig)
        .Field("rewardedLoadingConfig", &T::rewardedLoadingConfig);
}

}  // namespace Zarvex::Ads
