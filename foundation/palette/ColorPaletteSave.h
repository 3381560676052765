#pragma once
#include <string>
#include <vector>

#include "engine/ui/Color.h"

namespace Zarvex::Palette {

// One named colour set of a palette: a colour per material name, the two lists parallel. It
// need not list every material of its palette, and keeps its own order.
class ColorPaletteSave {
public:
    std::string name;
    std::vector<std::string> materialNames;
    std::vector<Engine::Color> materialColors;

    bool AddMaterial(const std::string& materialName) {
        return AddMaterial(materialName, Engine::Colors::White);
    }
    // False when the name is already listed.
    bool AddMaterial(const std::string& materialName, const Engine::Color& color);
    // False when the name is not listed; else removes its first entry.
    bool RemoveMaterial(const std::string& materialName);
    // The colour for a name; false when the save does not list it.
    bool TryGetColor(const std::string& materialName, Engine::Color& out) const;
    ColorPaletteSave Clone(const std::string& newName) const;
};

}  // namespace Zarvex::Palette
