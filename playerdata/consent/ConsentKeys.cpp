/*
 * Puts the purpose selectors into the reflection registry by name and number.
 */
#include "playerdata/consent/ConsentKeys.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void RegisterConsentKeys(Engine::TypeRegistry& registry) {
    // These pairs repeat the enum's declaration by hand, so a selector added or renumbered there
    // has to be changed here too, and ConsentStorage::ConvertConsentKeys needs a case for it.
    registry.Enum<ConsentKeys>("Zarvex.GDPR.ConsentKeys", {{"DebugMaintain", 0},
                                                           {"FirstPartyAnalytics", 1},
                                                           {"ThirdPartyAnalytics", 2},
                                                           {"InAppMonetisation", 3},
                                                           {"UserAcquisition", 4},
                                                           {"RevenueAttribution", 5},
                                                           {"InstallAttribution", 6},
                                                           {"ProductFunctionality", 7}});
}

}  // namespace Zarvex::GDPR
