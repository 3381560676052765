/*
 * Holds the framing values of a preview camera and copies them onto a real one. Construction and
 * the first deserialization both go through SetDefaults. SetupCamera adds the offset to the
 * camera's current position, so the camera must be put at the object before each call.
 */
#include "meta/preview3d/CameraSettings.h"

#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace Zarvex::Preview3D {

void CameraSettings::SetDefaults() {
    offset = {0.0f, 0.0f, -5.0f};
    rotation = glm::vec3(0.0f);
    Item3DRotation = glm::vec3(0.0f);
    nearClipPlane = 0.01f;
    farClipPlane = 100.0f;
    orthographicSize = 5.0f;
    fieldOfView = 45.0f;
    backgroundColor = {1.0f, 1.0f, 1.0f, 0.0f};
    projectionType = CameraProjectionType::Perspective;
}

void CameraSettings::OnAfterDeserialize() {
    // A record loaded with the flag false loses whatever its other fields held; once the flag is
    // true, loaded values are kept.
    if (initialized) return;
    SetDefaults();
    initialized = true;
}

void CameraSettings::SetupCamera(Engine::Camera& camera) const {
    camera.backgroundColor = backgroundColor;
    if (Engine::Transform* t = camera.transform()) {
        // Two calls without a reset in between add the offset twice: with the default offset, z
        // goes from 0 to -5, then to -10.
        t->SetPosition(t->position() + offset);
        t->SetRotation(ToRotation(rotation));
    }
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.nearClipPlane = nearClipPlane;
    camera.farClipPlane = farClipPlane;
    camera.orthographic = projectionType == CameraProjectionType::Orthographic;
    camera.fieldOfView = fieldOfView;
    camera.orthographicSize = orthographicSize;
}

glm::quat CameraSettings::ToRotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first, so swapping the factors would change the result for any
    // rotation about more than one axis.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void CameraSettings::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CameraSettings>()) return;
    RegisterCameraProjectionTypeType(registry);
    registry.Class<CameraSettings>("Zarvex.Preview3D.CameraSettings")
        .Field("initialized", &CameraSettings::initialized)
        .Field("offset", &CameraSettings::offset)
        .Field("rotation", &CameraSettings::rotation)
        .Field("Item3DRotation", &CameraSettings::Item3DRotation)
        .Field("nearClipPlane", &CameraSettings::nearClipPlane)
        .Field("farClipPlane", &CameraSettings::farClipPlane)
        .Field("orthographicSize", &CameraSettings::orthographicSize)
        .Field("fieldOfView", &CameraSettings::fieldOfView)
        .Field("backgroundColor", &CameraSettings::backgroundColor)
        .Field("projectionType", &CameraSettings::projectionType);
}

}  // namespace Zarvex::Preview3D
