#pragma once
#include "ads/config/LoadingConfigTemplate.h"

namespace Zarvex::Ads {

// The loading loop of the rewarded ad type.
class RewardedLoadingConfig : public LoadingConfigTemplate {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    RewardedLoadingConfig() : LoadingConfigTemplate("Rewarded") {}
};

}  // namespace Zarvex::Ads
