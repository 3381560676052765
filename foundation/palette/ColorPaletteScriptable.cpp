/*
 * Keeps a palette's materials and its saves in agreement and paints the materials from a chosen
 * save. Changes to the material list are passed on to every save, while painting goes the other
 * way: for each palette name the save is asked for a colour, which is set on the material at the
 * same position. Saves are matched by name, so their own order does not matter. The selected index
 * is shared by applying, duplicating, deleting and validating, and is checked against the list
 * before it is used.
 */
#include "foundation/palette/ColorPaletteScriptable.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Zarvex::Palette {

bool ColorPaletteScriptable::AddMaterial(const std::string& name,
                                         std::shared_ptr<Engine::Material> material) {
    if (std::find(materialNames.begin(), materialNames.end(), name) != materialNames.end()) return false;
    materialNames.push_back(name);
    materials.push_back(std::move(material));
    // A save that already lists this name refuses the addition and keeps its colour, so white goes
    // only to saves that lack it.
    for (ColorPaletteSave& save : saves) save.AddMaterial(name, Engine::Colors::White);
    return true;
}

bool ColorPaletteScriptable::RemoveMaterial(const std::string& name) {
    auto it = std::find(materialNames.begin(), materialNames.end(), name);
    if (it == materialNames.end()) return false;
    const auto index = it - materialNames.begin();
    if (index < static_cast<std::ptrdiff_t>(materials.size())) materials.erase(materials.begin() + index);
    // The saves are handled before the palette's own name is erased: `name` may refer to an entry
    // of materialNames, and the erase would shift another string into its place.
    for (ColorPaletteSave& save : saves) save.RemoveMaterial(name);
    materialNames.erase(it);
    return true;
}

bool ColorPaletteScriptable::ApplySave(const ColorPaletteSave& save) {
    for (size_t i = 0; i < materialNames.size(); ++i) {
        const std::string& name = materialNames[i];
        // White stands unless the save supplies a colour, so a material the save omits is reset to
        // white instead of keeping the colour of the save applied before.
        Engine::Color color = Engine::Colors::White;
        save.TryGetColor(name, color);
        Engine::Material* material = i < materials.size() ? materials[i].get() : nullptr;
        if (!material) {
            Engine::Debug::Log("Color Palette: Material `" + name + "` is null, can't apply color.");
            // A missing material is only logged and skipped; the rest are still painted and the
            // result stays true.
            continue;
        }
        material->SetColor(color);
    }
    return true;
}

bool ColorPaletteScriptable::ApplySave(int index) {
    if (!ValidSaveIndex(index)) {
        Engine::Debug::LogError("Color Palette: no save at index " + std::to_string(index) + " (" +
                                std::to_string(saves.size()) + " saves)");
        return false;
    }
    ApplySave(saves[index]);
    selectedSave = index;
    return true;
}

bool ColorPaletteScriptable::ApplySave(const std::string& name) {
    for (const ColorPaletteSave& save : saves)
        if (save.name == name) return ApplySave(save);
    return false;
}

void ColorPaletteScriptable::CreateSave(const std::string& name, const Engine::Color& color,
                                        const std::optional<std::vector<std::string>>& names) {
    ColorPaletteSave save;
    save.name = name;
    // AddMaterial drops repeats, so the names A, A, B give a save with two entries.
    for (const std::string& material : names ? *names : materialNames) save.AddMaterial(material, color);
    saves.push_back(std::move(save));
}

bool ColorPaletteScriptable::DuplicateCurrentSave(const std::string& name) {
    if (!ValidSaveIndex(selectedSave)) {
        Engine::Debug::LogError("Color Palette: no current save to duplicate");
        return false;
    }
    // Clone returns a separate object, so the source save is no longer needed if push_back moves
    // the list to new storage.
    saves.push_back(saves[selectedSave].Clone(name));
    selectedSave = static_cast<int>(saves.size()) - 1;
    return true;
}

bool ColorPaletteScriptable::DeleteCurrentSave() {
    if (!ValidSaveIndex(selectedSave)) {
        Engine::Debug::LogError("Color Palette: no current save to delete");
        return false;
    }
    saves.erase(saves.begin() + selectedSave);
    // This only selects; the materials keep their present colours until a save is applied. After
    // the last save is deleted, 0 is outside the list until another save is created.
    selectedSave = 0;
    return true;
}

std::shared_ptr<Engine::Material> ColorPaletteScriptable::GetMaterial(const std::string& name) const {
    auto it = std::find(materialNames.begin(), materialNames.end(), name);
    const auto index = it - materialNames.begin();
    if (it == materialNames.end() || index >= static_cast<std::ptrdiff_t>(materials.size())) {
        Engine::Debug::LogError("Color Palette: no material named `" + name + "`");
        return nullptr;
    }
    return materials[index];
}

std::shared_ptr<Engine::Material> ColorPaletteScriptable::GetMaterial(int index) const {
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        Engine::Debug::LogError("Color Palette: no material at index " + std::to_string(index));
        return nullptr;
    }
    return materials[index];
}

ColorPaletteSave* ColorPaletteScriptable::GetCurrentSave() {
    if (saves.empty()) OnValidate();
    if (!ValidSaveIndex(selectedSave)) {
        Engine::Debug::LogError("Color Palette: the selected save " + std::to_string(selectedSave) +
                                " is not in the list");
        return nullptr;
    }
    // The pointer leads into the vector itself, so adding or deleting saves can invalidate it; do
    // not keep it across such calls.
    return &saves[selectedSave];
}

void ColorPaletteScriptable::OnValidate() {
    if (saves.empty()) CreateSave("White", Engine::Colors::White, materialNames);
    // With an empty list and selectedSave 0, the new save already makes the index valid and
    // nothing is painted. With selectedSave 3 and one save, save 0 is applied and becomes current.
    if (!ValidSaveIndex(selectedSave)) ApplySave(0);
}

}  // namespace Zarvex::Palette
