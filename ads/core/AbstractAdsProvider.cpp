/*
 * Gives providers their common setup step and registers their abstract base type.
 */
#include "ads/core/AbstractAdsProvider.h"

#include "ads/AdsManager.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void AbstractAdsProvider::SetupConfigurations(AdsManager& managerInstance) {
    // Sets only the generic configuration; the specific one is left to the derived provider.
    genericConfiguration = managerInstance.GetAdsConfigProvider();
}

void AbstractAdsProvider::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AbstractAdsProvider>("Zarvex.Ads.AbstractAdsProvider").Abstract();
}

}  // namespace Zarvex::Ads
