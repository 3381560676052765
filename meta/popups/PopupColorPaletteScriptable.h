#pragma once
#include <array>

#include "foundation/palette/ColorPaletteScriptable.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Popups {

// The colour palette of the popups' materials.
class PopupColorPaletteScriptable : public Palette::ColorPaletteScriptable {
public:
    static constexpr std::array<const char*, 9> MaterialsNames{
        "BgOverlayMat",      "BgPopupMat",         "BgShadowMat",      "BtnConfirmMat",   "BtnRewardedBg1Mat",
        "BtnRewardedBg2Mat", "BtnRewardedIconMat", "TextAndStrokeMat", "TextSecondaryMat"};

    // A palette holding fewer materials than it names is emptied of both.
    void OnValidate() override;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Popups
