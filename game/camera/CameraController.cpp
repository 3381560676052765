/*
 * Moves a camera rig after a target body and adjusts its view and the light's shadows. Init
 * records the rest rotation and Play resets the state for a run, so Init must come first.
 * CameraFixedUpdate then follows the target in fixed steps, with separate branches for riding a
 * zipline and for running. CameraWin and CameraWinFixedUpdate take over for the close-up, and
 * CloseAllCamera schedules a later shadow check.
 */
#include "game/camera/CameraController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/common/LookRotation.h"
#include "game/flow/GameController.h"

namespace Game {

void CameraController::Init() {
    _instance = this;
    _initQuaternion = Rig()->rotation();
    _initPos = Rig()->position();
    _offSet = glm::vec3(0.0f);
    _currentXToStartMoving = _XToStartMoving;
    CloseAllCamera();
}

// Reset sets the dead zone to 0.1, so the full width must be restored after it, not before.
void CameraController::Play() {
    Reset();
    _ontyrolienne = false;
    _offSet = glm::vec3(0.0f);
    _currentXToStartMoving = _XToStartMoving;
    CloseAllCamera();
    EnableShadow();
}

void CameraController::Reset() {
    _currentXToStartMoving = 0.1f;
    if (_animator) {
        _animator->Rebind();
        // Rebind comes first to undo what the animator has posed; disabling it then leaves the rig
        // to the follow code until CameraWin turns it on.
        _animator->SetEnabled(false);
    }
    if (_mainCamera) _mainCamera->fieldOfView = _initFOV;
    EnableShadow();
    _ontyrolienne = false;
}

void CameraController::CameraFixedUpdate() {
    if (!_targetRigidBody) return;
    Engine::Transform* rig = Rig();
    const glm::vec3 b = _targetRigidBody->position();
    const glm::vec3 r = rig->position();
    const float d = _currentXToStartMoving;
    const float tx = b.x + _offSet.x;
    // Only x has a dead zone; y and z always aim at the target. With a zone of 5, a rig at x 3 and
    // a target at 12, the rig heads for 7, the nearest point that puts the target on the zone's
    // edge.
    glm::vec3 wanted{r.x, b.y + _offSet.y, b.z + _offSet.z};
    if (r.x - tx < -d)
        wanted.x = tx - d;
    else if (r.x - tx > d)
        wanted.x = tx + d;
    const float step = Engine::Time::fixedDeltaTime();
    // The unscaled step: the fixed step as the time scale did not shrink it.
    const float scale = Engine::Time::timeScale();
    // A step of 0.01 at time scale 0.5 gives 0.02. A scale of zero would divide by zero, so the
    // step is used as it is.
    const float unscaledStep = scale > 0.0f ? step / scale : step;
    float viewRate = _dezoomSpeed * unscaledStep;
    float wantedFov = _initFOV;
    // On a zipline the rig turns toward the stored rotation, aims one unit lower and narrows or
    // widens to 50 degrees at twice the usual rate.
    if (_ontyrolienne) {
        rig->SetRotation(glm::slerp(rig->rotation(), _quaternionToLookAt,
                                    std::clamp(unscaledStep * _dezoomSpeed, 0.0f, 1.0f)));
        viewRate *= 2.0f;
        wantedFov = 50.0f;
        wanted.y -= 1.0f;
    } else {
        rig->SetRotation(glm::slerp(rig->rotation(), _initQuaternion,
                                    std::clamp(unscaledStep * _dezoomSpeed * 2.0f, 0.0f, 1.0f)));
        const float forward = _targetRigidBody->velocity.z;
        // Speed below the threshold adds nothing. With the default values, 25 gives 60 + (25 - 10)
        // = 75 degrees, while 50 would give 100 and is capped at 90.
        wantedFov = std::min(
            _maxFOV, _initFOV + _dezoomCoef * (std::max(forward, _velocityToDeZoom) - _velocityToDeZoom));
    }
    if (_mainCamera) _mainCamera->fieldOfView += (wantedFov - _mainCamera->fieldOfView) * viewRate;
    // The clamp keeps a long step or a high speed from carrying the rig past its goal.
    rig->SetPosition(r + (wanted - r) * std::clamp(_speed * step, 0.0f, 1.0f));
}

void CameraController::CameraWin() {
    if (_animator) _animator->SetEnabled(true);
}

void CameraController::CameraWinFixedUpdate() {
    // Counted before the target check, so WinSteps grows even without a target.
    ++_winSteps;
    if (!_targetRigidBody) return;
    Engine::Transform* rig = Rig();
    const float t = Engine::Time::unscaledTime();
    const glm::vec3 target =
        _targetRigidBody->position() + glm::vec3(0.0f, -3.0f, 0.0f) + glm::vec3(-0.4f, 0.0f, 0.0f);
    const glm::vec3 r = rig->position();
    rig->SetPosition(r + (target - r) * std::clamp(_speed * t / 1100.0f, 0.0f, 1.0f));
    if (_mainCamera)
        _mainCamera->fieldOfView += (35.0f - _mainCamera->fieldOfView) * (_dezoomSpeed * t / 2000.0f);
}

void CameraController::EnableShadow() {
    if (!_directionalLight) return;
    GameController* game = GameController::Instance();
    // The cast drops the fraction: 25.9 becomes 25 and turns shadows off, while 26 keeps them.
    // Without a game controller 60 is assumed, so shadows stay on.
    const int fps = static_cast<int>(game ? game->GetFps() : 60.0f);
    _directionalLight->shadows = fps > 25 ? Engine::LightShadows::Hard : Engine::LightShadows::None;
}

Engine::Routine CameraController::ShadowsLater() {
    co_await Engine::WaitForSeconds{0.5f};
    EnableShadow();
}

// Stops the earlier wait before starting a new one, so calls in quick succession, as from Init and
// then Play, leave a single pending shadow check.
void CameraController::CloseAllCamera() {
    StopRoutine(_shadowRoutine);
    _shadowRoutine = StartRoutine(ShadowsLater());
}

void CameraController::EnableShopCamera() {
    if (_directionalLight) _directionalLight->shadows = Engine::LightShadows::None;
}

void CameraController::EnableChestRoomCamera() {
    if (_directionalLight) _directionalLight->shadows = Engine::LightShadows::None;
}

void CameraController::SetTyrolienneToLookAt(Engine::Transform* target) {
    if (!target) return;
    const glm::vec3 d = target->position() - Rig()->position();
    // The rotation is taken once, from the rig's position at this moment. A target exactly at the
    // rig gives no direction to normalize, so the previous rotation is kept.
    if (glm::length(d) > 0.0f) _quaternionToLookAt = LookRotation(glm::normalize(d));
}

// The camera itself stays on; only its far plane moves, and at 5 units nearly all of the scene is
// cut away.
void CameraController::EnableCamera(bool enable) {
    if (_mainCamera) _mainCamera->farClipPlane = enable ? 560.0f : 5.0f;
}

void CameraController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CameraController>()) return;
    using C = CameraController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<C>("CameraController")
                    .Component()
                    .Field("_transform", &C::_transform, Private)
                    .Field("_targetRigidBody", &C::_targetRigidBody, Private)
                    .Field("_mainCamera", &C::_mainCamera, Private)
                    .Field("_animator", &C::_animator, Private)
                    .Field("_directionalLight", &C::_directionalLight, Private)
                    .Field("_speed", &C::_speed, Private)
                    .Field("_velocityToDeZoom", &C::_velocityToDeZoom, Private)
                    .Field("_dezoomCoef", &C::_dezoomCoef, Private)
                    .Field("_dezoomSpeed", &C::_dezoomSpeed, Private)
                    .Field("_initFOV", &C::_initFOV, Private)
                    .Field("_maxFOV", &C::_maxFOV, Private)
                    .Field("_XToStartMoving", &C::_XToStartMoving, Private);
    type.AddableComponent();
}

}  // namespace Game
