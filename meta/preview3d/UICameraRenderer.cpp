/*
 * Pairs a camera with a raw image for authoring tools and registers both fields with the type
 * registry.
 */
#include "meta/preview3d/UICameraRenderer.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"

namespace Zarvex::Preview3D {

// A raw image already assigned is kept, even one on another object; the camera is never filled in.
void UICameraRenderer::OnValidate() {
    if (!rawImage) rawImage = GetComponent<Engine::RawImage>();
}

void UICameraRenderer::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UICameraRenderer>()) return;
    auto type = registry.Class<UICameraRenderer>("Zarvex.Preview3D.UICameraRenderer")
                    .Component()
                    .Field("camera", &UICameraRenderer::camera)
                    .Field("rawImage", &UICameraRenderer::rawImage);
    type.AddableComponent();
}

}  // namespace Zarvex::Preview3D
