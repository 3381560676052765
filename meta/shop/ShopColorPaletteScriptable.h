#pragma once
#include <array>
#include <string_view>

#include "foundation/palette/ColorPaletteScriptable.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// The shop's authoring palette: seventeen named materials. Not read while the game runs.
class ShopColorPaletteScriptable : public Palette::ColorPaletteScriptable {
public:
    static constexpr std::array<const char*, 17> MaterialNames{"BackButtonBgMat",
                                                               "BgMat",
                                                               "LockedBorderMat",
                                                               "LockedBgMat",
                                                               "MiscUIMat",
                                                               "PageButtonMat",
                                                               "RandomButtonBorderMat",
                                                               "RandomButtonLeftMat",
                                                               "RandomButtonRightMat",
                                                               "SelectedBorderMat",
                                                               "ShadowMat",
                                                               "TextMat",
                                                               "TopBgMat",
                                                               "UnlockedBgMat",
                                                               "UnlockedBorderMat",
                                                               "TitleBgMat",
                                                               "SelectedBgMat"};

    // After the base repair: a palette short of the seventeen materials is emptied.
    void OnValidate() override;
    // Adds nothing: the slots are authored by hand.
    void SubAddMaterial(std::string_view) {}

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
