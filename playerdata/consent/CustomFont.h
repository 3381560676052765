#pragma once
#include <memory>
#include <string>

#include "playerdata/consent/GdprFontAsset.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// The font used for the languages of one code; loaded on first use, unloaded at each close.
struct CustomFont {
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* FontFolder = "GDPRInternal/Fonts/";

    std::string isoCode;
    std::string fontAssetName;
    std::shared_ptr<GdprFontAsset> _fontAssets;

    // The cached font, else the loaded one; none when the resource cannot be loaded.
    std::shared_ptr<GdprFontAsset> GetFontType();
    void UnloadFontAssets();
};

}  // namespace Zarvex::GDPR
