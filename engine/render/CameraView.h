#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/render/RenderTexture.h"

namespace Engine {

enum class CameraProjection { Perspective, Orthographic };
// Skybox: the sky material of RenderSettings behind the scene (the background colour without one).
enum class CameraClearFlags { SolidColor, DepthOnly, Nothing, Skybox };

// What a camera sees and where it draws. It looks along its rotation's +z with +y up.
struct CameraView {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    CameraProjection Projection = CameraProjection::Perspective;
    float FieldOfView = 60.0f;      // vertical, degrees
    float OrthographicSize = 5.0f;  // half the visible height
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    glm::vec4 BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t CullingMask = 0xffffffffu;            // layer bits drawn
    glm::vec4 Rect{0.0f, 0.0f, 1.0f, 1.0f};        // viewport x, y, width, height in 0..1 of the target
    std::shared_ptr<RenderTexture> TargetTexture;  // null: the screen

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (CullingMask & (1u << layer)); }
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace Engine
