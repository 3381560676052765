/*
 * Describes the palette's public colour and sky fields to the type registry under the names used
 * here.
 */
#include "game/camera/ColorPalette.h"

#include "engine/reflection/TypeBuilder.h"

namespace Game {

void ColorPalette::RegisterType(Engine::TypeRegistry& registry) {
    // Returns early if the type is known, so repeated registration adds no second entry.
    if (registry.Of<ColorPalette>()) return;
    using P = ColorPalette;
    registry.Class<P>("ColorPalette")
        .Field("TownName", &P::TownName)
        .Field("VerticalFogColor", &P::VerticalFogColor)
        .Field("FogColor", &P::FogColor)
        .Field("SkyboxTopColor", &P::SkyboxTopColor)
        .Field("SkyboxBotColor", &P::SkyboxBotColor)
        .Field("BuildingColor", &P::BuildingColor)
        .Field("SkyboxIntensity", &P::SkyboxIntensity)
        .Field("SkyboxExponent", &P::SkyboxExponent);
}

}  // namespace Game
