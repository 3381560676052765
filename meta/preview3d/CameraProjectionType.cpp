/*
 * Registers the projection enum once per registry; the listed names and numbers must stay equal to
 * the enumerators in the header.
 */
#include "meta/preview3d/CameraProjectionType.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Preview3D {

void RegisterCameraProjectionTypeType(Engine::TypeRegistry& registry) {
    if (registry.Of<CameraProjectionType>()) return;
    registry.Enum<CameraProjectionType>("Zarvex.Preview3D.CameraProjectionType",
                                        {{"Perspective", 0}, {"Orthographic", 1}});
}

}  // namespace Zarvex::Preview3D
