#pragma once
#include "ads/config/LoadingConfigTemplate.h"

namespace Zarvex::Ads {

// The loading loop of the interstitial ad type.
class InterstitialLoadingConfig : public LoadingConfigTemplate {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    InterstitialLoadingConfig() : LoadingConfigTemplate("Interstitial") {}
};

}  // namespace Zarvex::Ads
