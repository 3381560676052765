#include "playerdata/consent/CustomFont.h"

#include "engine/reflection/Resources.h"

namespace Zarvex::GDPR {

std::shared_ptr<GdprFontAsset> CustomFont::GetFontType() {
    if (!_fontAssets) _fontAssets = Engine::Resources::Load<GdprFontAsset>(FontFolder + fontAssetName);
    return _fontAssets;
}

void CustomFont::UnloadFontAssets() {
    _fontAssets.reset();
}

}  // namespace Zarvex::GDPR
