/*
 * Tracks the enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain one shared list, which main and allCameras filter at each call.
 * View gathers the pose and settings into a CameraView, and both conversions to and from world
 * space take their matrices from it. The viewport and screen conversions need only the rect and
 * the size from TargetSize.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/SceneRenderer.h"

namespace Engine {

namespace {

// In the order they were enabled.
std::vector<Camera*>& Enabled() {
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of other files. The pointers are not owned: a camera must leave the list through
    // OnDisable before it is destroyed.
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    // Removes every entry for this camera and does nothing when there is none.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    // Being listed is not enough: the active state is checked again here, and the earliest enabled
    // match wins.
    for (Camera* camera : Enabled())
        if (camera->isActiveAndEnabled() && camera->gameObject()->CompareTag(MainCameraTag)) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Enabled())
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    // Stability keeps the enabling order for equal depths: A, B, C with depths 1, 0, 1 come out as
    // B, A, C.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

bool Camera::Render() {
    return SceneRenderer::Render(*this);
}

CameraView Camera::View() const {
    // Transforms, meshes and the device share one convention (left-handed, y up, +z forward),
    // so the pose carries over as it is; this is the one place that would convert it.
    CameraView view;
    // Without a transform the view keeps its default pose, at the origin with no rotation.
    if (const Transform* t = transform()) {
        view.Position = t->position();
        view.Rotation = t->rotation();
    }
    view.Projection = orthographic ? CameraProjection::Orthographic : CameraProjection::Perspective;
    view.FieldOfView = fieldOfView;
    view.OrthographicSize = orthographicSize;
    view.NearClip = nearClipPlane;
    view.FarClip = farClipPlane;
    view.ClearFlags = clearFlags;
    view.BackgroundColor = backgroundColor;
    view.CullingMask = cullingMask;
    view.Rect = rect;
    view.TargetTexture = targetTexture;
    return view;
}

glm::ivec2 Camera::TargetSize() const {
    if (targetTexture) return {targetTexture->Width(), targetTexture->Height()};
    return {SystemInfo::ScreenWidth(), SystemInfo::ScreenHeight()};
}

int Camera::pixelWidth() const {
    // The fraction is clamped and the result truncated: a 1920-wide target with rect.z 0.5 gives
    // 960. The minimum of 1 keeps aspect and ScreenToViewportPoint from dividing by zero on an
    // empty rect or target.
    return std::max(1, static_cast<int>(static_cast<float>(TargetSize().x) * std::clamp(rect.z, 0.0f, 1.0f)));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(static_cast<float>(TargetSize().y) * std::clamp(rect.w, 0.0f, 1.0f)));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const CameraView view = View();
    // Eye space is kept as a separate step because the returned z is the distance along forward,
    // not the projected depth.
    const glm::vec4 eye = view.ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = view.ProjectionMatrix(aspect()) * eye;
    // In perspective, w equals the eye depth, so a point level with the camera would divide by
    // zero. Points behind it keep their negative w, which mirrors x and y; callers can tell them
    // by a negative z.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1, so the centre of the view lands on 0.5.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, eye.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const CameraView view = View();
    const glm::mat4 projection = view.ProjectionMatrix(aspect());
    // The point at eye depth viewport.z: find the clip-space depth of that plane first.
    const glm::vec4 onPlane = projection * glm::vec4(0.0f, 0.0f, viewport.z, 1.0f);
    // Perspective gives w = 0 at depth 0, the camera's own plane, where no projected depth exists;
    // 0 stands in to avoid the division.
    const float ndcZ = onPlane.w != 0.0f ? onPlane.z / onPlane.w : 0.0f;
    const glm::vec4 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, ndcZ, 1.0f);
    // The inverse undoes projection and view together, and leaves a w that must be divided out to
    // get the world point.
    const glm::vec4 world = glm::inverse(projection * view.ViewMatrix()) * ndc;
    return glm::vec3(world) / world.w;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::ivec2 size = TargetSize();
    // With a 1920-wide target and a rect starting at 0.5 with width 0.5, viewport x 0.5 becomes
    // (0.5 + 0.25) * 1920 = 1440.
    return {(rect.x + viewport.x * rect.z) * static_cast<float>(size.x),
            (rect.y + viewport.y * rect.w) * static_cast<float>(size.y), viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::ivec2 size = TargetSize();
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // Subtracts the viewport's corner before scaling: on that same target, (1440 - 960) / 960
    // gives back 0.5.
    return {(screen.x - rect.x * static_cast<float>(size.x)) / w,
            (screen.y - rect.y * static_cast<float>(size.y)) / h, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

void Camera::RegisterType(TypeRegistry& registry) {
    // The numbers repeat the enumerators' implicit values, so reordering CameraClearFlags requires
    // the same change here.
    registry.Enum<CameraClearFlags>("Engine.CameraClearFlags",
                                    {{"SolidColor", 0}, {"DepthOnly", 1}, {"Nothing", 2}, {"Skybox", 3}});
    auto type = registry.Class<Camera>("Engine.Camera")
                    .Component()
                    .Field("fieldOfView", &Camera::fieldOfView)
                    .Field("orthographic", &Camera::orthographic)
                    .Field("orthographicSize", &Camera::orthographicSize)
                    .Field("nearClipPlane", &Camera::nearClipPlane)
                    .Field("farClipPlane", &Camera::farClipPlane)
                    .Field("clearFlags", &Camera::clearFlags)
                    .Field("backgroundColor", &Camera::backgroundColor)
                    .Field("cullingMask", &Camera::cullingMask)
                    .Field("depth", &Camera::depth)
                    .Field("rect", &Camera::rect);
    type.AddableComponent();
}

}  // namespace Engine
