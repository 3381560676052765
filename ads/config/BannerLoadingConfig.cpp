/*
 * Registers the banner loading type under its base LoadingConfigTemplate and adds no fields of its
 * own.
 */
#include "ads/config/BannerLoadingConfig.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void BannerLoadingConfig::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<BannerLoadingConfig>("Zarvex.Ads.BannerLoadingConfig").Base<LoadingConfigTemplate>();
}

}  // namespace Zarvex::Ads
