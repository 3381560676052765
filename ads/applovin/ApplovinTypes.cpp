/*
 * Registers the bridge's three types in turn. Each step skips a type already present, so a
 * repeated call adds nothing.
 */
#include "ads/applovin/ApplovinTypes.h"

#include "ads/applovin/ApplovinCommand.h"
#include "ads/applovin/ApplovinMAXConfig.h"
#include "ads/applovin/ApplovinProvider.h"

namespace Zarvex {

void RegisterApplovinTypes(Engine::TypeRegistry& registry) {
    Ads::ApplovinMAXConfig::RegisterType(registry);
    Ads::ApplovinCommand::RegisterType(registry);
    Ads::ApplovinProvider::RegisterType(registry);
}

}  // namespace Zarvex
