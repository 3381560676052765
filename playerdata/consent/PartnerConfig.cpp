/*
 * Registers the partner record's name and address with the type registry, under the field names
 * that the content data uses.
 */
#include "playerdata/consent/PartnerConfig.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void PartnerConfig::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<PartnerConfig>("Zarvex.GDPR.PartnerConfig")
        .Field("Name", &PartnerConfig::Name)
        .Field("Url", &PartnerConfig::Url);
}

}  // namespace Zarvex::GDPR
