#pragma once
#include "ads/config/LoadingConfigTemplate.h"

namespace Zarvex::Ads {

// The loading loop of the banner ad type.
class BannerLoadingConfig : public LoadingConfigTemplate {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    BannerLoadingConfig() : LoadingConfigTemplate("Banner") {}
};

}  // namespace Zarvex::Ads
