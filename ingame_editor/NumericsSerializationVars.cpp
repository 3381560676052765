/*
 * Registers the numeric widget's parts and limits with the reflection registry, each under the
 * same name as its struct member. No defaults are given here; they come from the member
 * initialisers in the struct. A member added there needs its own Field line here to be registered.
 */
#include "ingame_editor/NumericsSerializationVars.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void NumericsSerializationVars::RegisterType(Engine::TypeRegistry& registry) {
    using V = NumericsSerializationVars;
    registry.Class<V>("Zarvex.IngameEditor.NumericsSerializationVars")
        .Field("inputField", &V::inputField)
        .Field("slider", &V::slider)
        .Field("sliderContent", &V::sliderContent)
        .Field("useMin", &V::useMin)
        .Field("useMax", &V::useMax)
        .Field("useSlider", &V::useSlider)
        .Field("minusValue", &V::minusValue)
        .Field("plusValue", &V::plusValue)
        .Field("min", &V::min)
        .Field("max", &V::max)
        .Field("useShifter", &V::useShifter)
        .Field("shifterValue", &V::shifterValue)
        .Field("shifterContent", &V::shifterContent)
        .Field("shifterPlusButton", &V::shifterPlusButton)
        .Field("shifterMinusButton", &V::shifterMinusButton);
}

}  // namespace Zarvex::IngameEditor
