/*
 * Holds the fill clamp, the preferred size and the reflection data of a sprite graphic.
 */
#include "engine/ui/Image.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>

namespace Engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Returns -1 on both axes without a sprite, a value no real size can take.
glm::vec2 Image::PreferredSize() const {
    return sprite ? sprite->size : glm::vec2(-1.0f);
}

void Image::RegisterType(TypeRegistry& registry) {
    // These numbers must follow the order of the enumerators in the header, which have no explicit
    // values.
    registry.Enum<Type>("Engine.Image+Type", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    registry.Enum<FillMethod>("Engine.Image+FillMethod",
                              {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    registry.Class<Image>("Engine.Image")
        .AddableComponent()
        .Base<Graphic>()
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace Engine
