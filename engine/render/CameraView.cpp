/*
 * Builds left-handed view and projection matrices from a camera's pose and lens settings, with
 * depth mapped to OpenGL's -1..1 range.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

glm::mat4 CameraView::ViewMatrix() const {
    const glm::vec3 forward = Rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = Rotation * glm::vec3(0, 1, 0);
    return glm::lookAtLH(Position, Position + forward, up);
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const {
    if (Projection == CameraProjection::Orthographic) {
        // The size is half the height: 5 at aspect 2 spans -10..10 across and -5..5 up.
        const float h = OrthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, NearClip, FarClip);
    }
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearClip, FarClip);
}

}  // namespace Engine
