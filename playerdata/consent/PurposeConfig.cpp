/*
 * Registers the fields of a consent purpose with the type registry. The two key fields hold
 * translation keys, which the purpose row looks up, and not the texts themselves.
 */
#include "playerdata/consent/PurposeConfig.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void PurposeConfig::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<PurposeConfig>("Zarvex.GDPR.PurposeConfig")
        .Field("Id", &PurposeConfig::Id)
        .Field("Mandatory", &PurposeConfig::Mandatory)
        .Field("NeededFlags", &PurposeConfig::NeededFlags)
        .Field("Partners", &PurposeConfig::Partners)
        .Field("TitleKey", &PurposeConfig::TitleKey)
        .Field("DescriptionKey", &PurposeConfig::DescriptionKey);
}

}  // namespace Zarvex::GDPR
