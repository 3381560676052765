#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Color.h"
#include "foundation/palette/ColorPaletteSave.h"

namespace Zarvex::Palette {

// Base of the colour palette assets: named materials and named colour sets ("saves");
// applying a save paints each material's main colour with the save's colour for it.
// Misuse (an index or a name that is not there) writes an error line and changes nothing.
class ColorPaletteScriptable {
public:
    virtual ~ColorPaletteScriptable() = default;

    int selectedSave = 0;
    std::vector<std::string> materialNames;  // parallel to materials
    std::vector<std::shared_ptr<Engine::Material>> materials;
    std::vector<ColorPaletteSave> saves;

    // False when the name is present; else appends it and adds it, white, to every save.
    bool AddMaterial(const std::string& name, std::shared_ptr<Engine::Material> material);
    // False when absent; else removes it from the palette and from every save.
    bool RemoveMaterial(const std::string& name);

    bool ApplySave(const ColorPaletteSave& save);
    // Applies and makes it current; false (with an error line) outside the list.
    bool ApplySave(int index);
    // The first save of that exact name; false when none. selectedSave stays.
    bool ApplySave(const std::string& name);
    bool ApplyCurrentSave() { return ApplySave(selectedSave); }

    // A save holding each of `names` (the palette's own names when none) once, in that colour.
    void CreateSave(const std::string& name,
                    const std::optional<std::vector<std::string>>& names = std::nullopt) {
        CreateSave(name, Engine::Colors::White, names);
    }
    void CreateSave(const std::string& name, const Engine::Color& color,
                    const std::optional<std::vector<std::string>>& names = std::nullopt);
    // Appends a copy of the current save under the new name and makes it current.
    bool DuplicateCurrentSave(const std::string& name);
    // Removes the current save and makes the first current.
    bool DeleteCurrentSave();

    std::vector<ColorPaletteSave>& GetSaves() { return saves; }
    std::vector<std::string>& GetMaterialNames() { return materialNames; }
    std::vector<std::shared_ptr<Engine::Material>>& GetMaterials() { return materials; }
    // Null (with an error line) when absent.
    std::shared_ptr<Engine::Material> GetMaterial(const std::string& name) const;
    std::shared_ptr<Engine::Material> GetMaterial(int index) const;
    // Validates first when there is no save; null (with an error line) when selectedSave is outside the list.
    ColorPaletteSave* GetCurrentSave();

    // Repairs the palette: a "White" save when there is none; an out-of-range selection
    // applies save 0. Derived palettes run this first in their own validation.
    virtual void OnValidate();

private:
    bool ValidSaveIndex(int index) const { return index >= 0 && index < static_cast<int>(saves.size()); }
};

}  // namespace Zarvex::Palette
