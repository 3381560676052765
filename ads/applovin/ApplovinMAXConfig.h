#pragma once
#include <memory>
#include <string>

#include "ads/config/MediationConfigTemplate.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

// The mediation bridge's settings asset ("Ads/ApplovinMAXConfig"). The SDK key is a deployment
// setting: empty in the content, given by the deployment's resource overlay, never logged.
class ApplovinMAXConfig : public MediationConfigTemplate {
public:
    static constexpr const char* RESOURCE_PATH = "Ads/ApplovinMAXConfig";
    static void RegisterType(Engine::TypeRegistry& registry);
    // Loaded lazily; nothing in the program uses it (the provider loads the asset itself).
    static std::shared_ptr<ApplovinMAXConfig> Instance();

    ApplovinMAXConfig() { name = "AppLovinMAX"; }

    std::string androidRewardedVideoId;
    std::string androidInterstitialVideoId;
    std::string androidBannerId;
    std::string iosRewardedVideoId;
    std::string iosInterstitialVideoId;
    std::string iosBannerId;
    std::string androidChinaRewardedVideoId;
    std::string androidChinaInterstitialVideoId;
    std::string androidChinaBannerId;
    std::string iosChinaRewardedVideoId;
    std::string iosChinaInterstitialVideoId;
    std::string iosChinaBannerId;
    bool displayIntegrationHelper = false;
    std::string adMobIOSId;
    std::string adMobAndroidId;
    std::string adMobChinaId;
    std::string sdkKey;
    // How long Init waits for the SDK's initialised callback before it answers false.
    float initTimeoutSeconds = 10.0f;
};

}  // namespace Zarvex::Ads
