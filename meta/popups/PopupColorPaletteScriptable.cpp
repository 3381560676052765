/*
 * Checks the popup palette against its fixed list of material names and registers its saved
 * fields.
 */
#include "meta/popups/PopupColorPaletteScriptable.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Popups {

void PopupColorPaletteScriptable::OnValidate() {
    ColorPaletteScriptable::OnValidate();
    // Only the count is compared: 8 materials against the 9 names empty both lists, while 9 or
    // more leave them alone. The base check runs first, so this sees its result.
    if (materials.size() < MaterialsNames.size()) {
        materials.clear();
        materialNames.clear();
    }
}

void PopupColorPaletteScriptable::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PopupColorPaletteScriptable>()) return;
    registry.Class<PopupColorPaletteScriptable>("Zarvex.Popups.PopupColorPaletteScriptable")
        .Field("selectedSave", &PopupColorPaletteScriptable::selectedSave)
        .Field("materialNames", &PopupColorPaletteScriptable::materialNames);
}

}  // namespace Zarvex::Popups
