#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "meta/preview3d/CameraProjectionType.h"

namespace Engine {
class Camera;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Preview3D {

// How one previewed object is framed by its render manager's camera.
class CameraSettings {
public:
    CameraSettings() { SetDefaults(); }

    bool initialized = false;
    glm::vec3 offset{0.0f, 0.0f, -5.0f};  // camera position relative to the object
    glm::vec3 rotation{0.0f};             // camera rotation, Euler degrees, absolute
    glm::vec3 Item3DRotation{0.0f};       // given to the object when made and before each render
    float nearClipPlane = 0.01f;
    float farClipPlane = 100.0f;
    float orthographicSize = 5.0f;
    float fieldOfView = 45.0f;
    glm::vec4 backgroundColor{1.0f, 1.0f, 1.0f, 0.0f};
    CameraProjectionType projectionType = CameraProjectionType::Perspective;

    // Every field above back to its default; `initialized` is left alone.
    void SetDefaults();
    void OnBeforeSerialize() {}
    // A record stored before it was ever initialised takes the defaults once.
    void OnAfterDeserialize();

    // Frames `camera`, which already stands at the object's position.
    void SetupCamera(Engine::Camera& camera) const;

    // Euler degrees as the scene files read them: about Z, then X, then Y.
    static glm::quat ToRotation(const glm::vec3& degrees);

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Preview3D
