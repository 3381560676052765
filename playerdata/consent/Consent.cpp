/*
 * Puts the Consent enumeration into the reflection registry, pairing each name with its stored
 * integer.
 */
#include "playerdata/consent/Consent.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void RegisterConsent(Engine::TypeRegistry& registry) {
    registry.Enum<Consent>("Zarvex.GDPR.Consent", {{"Declined", 0}, {"Accepted", 1}, {"Mandatory", 2}});
}

}  // namespace Zarvex::GDPR
