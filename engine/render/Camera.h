#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

class TypeRegistry;

// A camera on a scene object: it looks along its transform's forward (+z) with the transform's
// up, and every frame draws the layers of its culling mask into its target (the screen when it
// has none). Enabled cameras draw in increasing depth; the interface goes on top of them all.
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;
    float depth = 0.0f;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};        // viewport x, y, width, height in 0..1 of the target
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    // The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    // Enabled cameras on active objects, by depth (ties: the order they were enabled in).
    static std::vector<Camera*> allCameras();

    // Draws this camera now, whether or not it is enabled; false when nothing can draw
    // (headless, no renderer attached).
    bool Render();

    // What the device needs: the transform's pose and these settings.
    CameraView View() const;
    // The target's pixel size times the viewport rect.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen points are pixels of the target, origin bottom-left; z is the distance along forward.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    static void RegisterType(TypeRegistry& registry);

private:
    glm::ivec2 TargetSize() const;
};

}  // namespace Engine
