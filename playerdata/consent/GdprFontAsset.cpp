/*
 * Registers the font record with the reflection layer under its one field, the font file.
 */
#include "playerdata/consent/GdprFontAsset.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void GdprFontAsset::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GdprFontAsset>("Zarvex.GDPR.GdprFontAsset").Field("fontFile", &GdprFontAsset::fontFile);
}

}  // namespace Zarvex::GDPR
