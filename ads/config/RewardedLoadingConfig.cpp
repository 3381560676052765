/*
 * Registers the rewarded loading type under its base LoadingConfigTemplate and adds no fields of
 * its own.
 */
#include "ads/config/RewardedLoadingConfig.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void RewardedLoadingConfig::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<RewardedLoadingConfig>("Zarvex.Ads.RewardedLoadingConfig").Base<LoadingConfigTemplate>();
}

}  // namespace Zarvex::Ads
