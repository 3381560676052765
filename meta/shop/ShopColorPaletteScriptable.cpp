/*
 * Checks the palette's size after the base class has validated it, and registers its saved fields.
 */
#include "meta/shop/ShopColorPaletteScriptable.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void ShopColorPaletteScriptable::OnValidate() {
    ColorPaletteScriptable::OnValidate();
    // Sixteen materials empty both lists together, so no name is left without its material;
    // seventeen or more stay.
    if (materials.size() >= MaterialNames.size()) return;
    materials.clear();
    materialNames.clear();
}

void ShopColorPaletteScriptable::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopColorPaletteScriptable>()) return;
    using P = ShopColorPaletteScriptable;
    registry.Class<P>("ShopColorPaletteScriptable")
        .Field("selectedSave", &P::selectedSave)
        .Field("materialNames", &P::materialNames);
}

}  // namespace Zarvex::Shop
