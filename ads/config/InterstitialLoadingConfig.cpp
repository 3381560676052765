/*
 * Registers the interstitial loading type under its base LoadingConfigTemplate and adds no fields
 * of its own.
 */
#include "ads/config/InterstitialLoadingConfig.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void InterstitialLoadingConfig::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<InterstitialLoadingConfig>("Zarvex.Ads.InterstitialLoadingConfig")
        .Base<LoadingConfigTemplate>();
}

}  // namespace Zarvex::Ads
