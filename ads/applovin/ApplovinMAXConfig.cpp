/*
 * Hands out the mediation settings as one shared object and names each settings field for the type
 * registry. Callers share the object for as long as one of them holds it.
 */
#include "ads/applovin/ApplovinMAXConfig.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

std::shared_ptr<ApplovinMAXConfig> ApplovinMAXConfig::Instance() {
    // A weak reference, so this cache does not keep the settings alive: once the last holder lets
    // go, the next call loads them again.
    static std::weak_ptr<ApplovinMAXConfig> held;
    if (auto config = held.lock()) return config;
    auto config = MediationConfigTemplate::GetInstance<ApplovinMAXConfig>();
    // Without an asset the caller still gets an object, with empty ids and key and a ten-second
    // time-out, so the result is not null.
    if (!config) config = std::make_shared<ApplovinMAXConfig>();
    held = config;
    return config;
}

void ApplovinMAXConfig::RegisterType(Engine::TypeRegistry& registry) {
    using T = ApplovinMAXConfig;
    if (registry.Of<T>()) return;
    registry.Class<T>("Zarvex.Ads.ApplovinMAXConfig")
        .Base<MediationConfigTemplate>()
        .Field("androidRewardedVideoId", &T::androidRewardedVideoId)
        .Field("androidInterstitialVideoId", &T::androidInterstitialVideoId)
        .Field("androidBannerId", &T::androidBannerId)
        .Field("iosRewardedVideoId", &T::iosRewardedVideoId)
        .Field("iosInterstitialVideoId", &T::iosInterstitialVideoId)
        .Field("iosBannerId", &T::iosBannerId)
        .Field("androidChinaRewardedVideoId", &T::androidChinaRewardedVideoId)
        .Field("androidChinaInterstitialVideoId", &T::androidChinaInterstitialVideoId)
        .Field("androidChinaBannerId", &T::androidChinaBannerId)
        .Field("iosChinaRewardedVideoId", &T::iosChinaRewardedVideoId)
        .Field("iosChinaInterstitialVideoId", &T::iosChinaInterstitialVideoId)
        .Field("iosChinaBannerId", &T::iosChinaBannerId)
        .Field("displayIntegrationHelper", &T::displayIntegrationHelper)
        .Field("adMobIOSId", &T::adMobIOSId)
        .Field("adMobAndroidId", &T::adMobAndroidId)
        .Field("adMobChinaId", &T::adMobChinaId)
        .Field("sdkKey", &T::sdkKey)
        .Field("initTimeoutSeconds", &T::initTimeoutSeconds);
}

}  // namespace Zarvex::Ads
