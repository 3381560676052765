/*
 * Keeps a list of names and a list of colours in step, so that a position found in the first picks
 * the colour in the second. Every lookup is a linear search for the exact name, and adding refuses
 * a name already listed.
 */
#include "foundation/palette/ColorPaletteSave.h"

#include <algorithm>

namespace Zarvex::Palette {

bool ColorPaletteSave::AddMaterial(const std::string& materialName, const Engine::Color& color) {
    if (std::find(materialNames.begin(), materialNames.end(), materialName) != materialNames.end())
        return false;
    materialNames.push_back(materialName);
    materialColors.push_back(color);
    return true;
}

bool ColorPaletteSave::RemoveMaterial(const std::string& materialName) {
    auto it = std::find(materialNames.begin(), materialNames.end(), materialName);
    if (it == materialNames.end()) return false;
    const auto index = it - materialNames.begin();
    // With three names and two colours, removing the third name finds index 2 and erases no
    // colour.
    if (index < static_cast<std::ptrdiff_t>(materialColors.size()))
        materialColors.erase(materialColors.begin() + index);
    materialNames.erase(it);
    return true;
}

// On false, `out` is left untouched, so a caller can preset a fallback;
// ColorPaletteScriptable::ApplySave presets white this way.
bool ColorPaletteSave::TryGetColor(const std::string& materialName, Engine::Color& out) const {
    auto it = std::find(materialNames.begin(), materialNames.end(), materialName);
    const auto index = it - materialNames.begin();
    // A colour list shorter than the names (hand-edited content) reads as missing.
    if (it == materialNames.end() || index >= static_cast<std::ptrdiff_t>(materialColors.size()))
        return false;
    out = materialColors[index];
    return true;
}

ColorPaletteSave ColorPaletteSave::Clone(const std::string& newName) const {
    ColorPaletteSave copy = *this;
    copy.name = newName;
    return copy;
}

}  // namespace Zarvex::Palette
