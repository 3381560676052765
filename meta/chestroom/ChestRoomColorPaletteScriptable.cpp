/*
 * Empties a chest room palette that is short of materials, and registers its fields for
 * reflection.
 */
#include "meta/chestroom/ChestRoomColorPaletteScriptable.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::ChestRoom {

void ChestRoomColorPaletteScriptable::OnValidate() {
    ColorPaletteScriptable::OnValidate();
    if (materials.size() >= MaterialNames.size()) return;
    // Both lists go together, so no name is left without its material: nine materials leave two
    // empty lists, ten stay untouched.
    materials.clear();
    materialNames.clear();
}

void ChestRoomColorPaletteScriptable::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomColorPaletteScriptable>()) return;
    using P = ChestRoomColorPaletteScriptable;
    registry.Class<P>("ChestRoomColorPaletteScriptable")
        .Field("selectedSave", &P::selectedSave)
        .Field("materialNames", &P::materialNames);
}

}  // namespace Zarvex::ChestRoom
