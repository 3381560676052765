/*
 * Publishes the two image references of a preview slot to the type registry, once per registry,
 * under their field names.
 */
#include "game/daily/PreviewRef.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Game {

void PreviewRef::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PreviewRef>()) return;
    registry.Class<PreviewRef>("PreviewRef")
        .Field("Image", &PreviewRef::Image)
        .Field("RawImage", &PreviewRef::RawImage);
}

}  // namespace Game
