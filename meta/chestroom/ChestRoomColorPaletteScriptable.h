#pragma once
#include <array>

#include "foundation/palette/ColorPaletteScriptable.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::ChestRoom {

// The chest room's authoring palette: ten named materials. Not read while the game runs.
class ChestRoomColorPaletteScriptable : public Palette::ColorPaletteScriptable {
public:
    static constexpr std::array<const char*, 10> MaterialNames{
        "HomeButtonMat",    "TextMat",    "ShadowMat",      "ChestBgMat",   "ChestFrameMat",
        "ChestOpenedBgMat", "TitleBgMat", "ChestRoomBgMat", "ButtonBg1Mat", "ButtonBg2Mat"};

    // After the base repair: a palette short of the ten materials is emptied.
    void OnValidate() override;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::ChestRoom
