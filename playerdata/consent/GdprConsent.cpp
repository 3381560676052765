/*
 * Registers the reply record with the reflection layer, without any fields.
 */
#include "playerdata/consent/GdprConsent.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void GdprConsent::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GdprConsent>("Zarvex.GDPR.GdprConsent");
}

}  // namespace Zarvex::GDPR
