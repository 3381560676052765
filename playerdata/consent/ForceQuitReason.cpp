/*
 * Puts the ForceQuitReason enumeration into the reflection registry, pairing each name with its
 * number.
 */
#include "playerdata/consent/ForceQuitReason.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void RegisterForceQuitReason(Engine::TypeRegistry& registry) {
    registry.Enum<ForceQuitReason>("Zarvex.GDPR.ForceQuitReason",
                                   {{"No", 0}, {"MaxRetry", 1}, {"UserButton", 2}});
}

}  // namespace Zarvex::GDPR
