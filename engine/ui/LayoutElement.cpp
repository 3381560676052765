/*
 * Registers the layout override component and its fields with the reflection system; the class
 * itself is plain data.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void LayoutElement::RegisterType(TypeRegistry& registry) {
    // Each public field is listed by hand, so a new one in the header needs its own line here.
    registry.Class<LayoutElement>("Engine.LayoutElement")
        .AddableComponent()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace Engine
