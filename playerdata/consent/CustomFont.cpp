/*
 * Loads a language's font from the resources on demand and holds it until it is released.
 */
#include "playerdata/consent/CustomFont.h"

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

std::shared_ptr<GdprFontAsset> CustomFont::GetFontType() {
    // A failed load leaves the pointer empty, so the next call tries again.
    if (!_fontAssets) _fontAssets = Engine::Resources::Load<GdprFontAsset>(FontFolder + fontAssetName);
    return _fontAssets;
}

void CustomFont::UnloadFontAssets() {
    // Drops only this reference; the font lives on while others share it.
    _fontAssets.reset();
}

void CustomFont::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<CustomFont>("Zarvex.GDPR.CustomFont")
        .Field("isoCode", &CustomFont::isoCode)
        .Field("fontAssetName", &CustomFont::fontAssetName);
}

}  // namespace Zarvex::GDPR
