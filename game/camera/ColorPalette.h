#pragma once
#include <memory>
#include <string>

#include "engine/ui/Color.h"

namespace Engine {
class TypeRegistry;
}

namespace Game {

// The colours of one town: distance fog, vertical fog, the sky's gradient and the buildings'
// glow. A settings asset, one per town.
class ColorPalette {
public:
    std::string TownName = "Tokyo";
    Engine::Color VerticalFogColor{1.0f};
    Engine::Color FogColor{1.0f};
    Engine::Color SkyboxTopColor{1.0f};
    Engine::Color SkyboxBotColor{1.0f};
    Engine::Color BuildingColor{1.0f};
    float SkyboxIntensity = 1.414f;
    float SkyboxExponent = 1.5f;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Game
