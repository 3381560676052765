/*
 * Registers the image as an addable component on top of Graphic, with uvRect as its own field.
 */
#include "engine/ui/RawImage.h"

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void RawImage::RegisterType(TypeRegistry& registry) {
    registry.Class<RawImage>("Engine.RawImage")
        .AddableComponent()
        .Base<Graphic>()
        .Field("uvRect", &RawImage::uvRect);
}

}  // namespace Engine
