/*
 * Moves one runner through a small state machine: standing, running, jumping, wall running and
 * climbing. UpdatePlayer turns the pointer into a drag each frame; FixedUpdatePlayer applies it
 * sideways, sets the forward speed and runs the step of the current state, whose ray casts choose
 * the next state through SetState. Ziplines travel inside the jumping state under two extra flags.
 * Init has to run before the rest, as it caches the body and the authored limits, and Play clears
 * the flags that hold a runner still. The rays share one hit record, so each result is used before
 * the next cast.
 */
#include "game/runner/PlayerBehaviour.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Input.h"
#include "game/camera/CameraController.h"
#include "game/common/LookRotation.h"
#include "game/common/StaticWaitForSeconds.h"
#include "game/skins/SkinReferences.h"
#include "game/track/TyrolienneBehaviour.h"

namespace Game {

namespace {

const glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};
const glm::vec3 WorldRight{1.0f, 0.0f, 0.0f};
const glm::vec3 WorldForward{0.0f, 0.0f, 1.0f};

// The slow motion of the win: the time scale loses this much each frame.
constexpr float SlowMotionForce = 2.0f;

}  // namespace

// Names are hashed once at start-up, so the per-step calls pass plain ints. The strings must match
// the parameters in the animator of each skin.
const int PlayerBehaviour::Move1 = Engine::Animator::StringToHash("Move");
const int PlayerBehaviour::Jump_Over = Engine::Animator::StringToHash("Jump Over");
const int PlayerBehaviour::Jump_Over_Float = Engine::Animator::StringToHash("Jump Over Float");
const int PlayerBehaviour::Wall_Run_R = Engine::Animator::StringToHash("Wall Run R");
const int PlayerBehaviour::Wall_Run_L = Engine::Animator::StringToHash("Wall Run L");
const int PlayerBehaviour::On_Air = Engine::Animator::StringToHash("On Air");
const int PlayerBehaviour::Climb = Engine::Animator::StringToHash("Climb");
const int PlayerBehaviour::Jump_Float = Engine::Animator::StringToHash("Jump Float");
const int PlayerBehaviour::Falling_float = Engine::Animator::StringToHash("Falling Float");
const int PlayerBehaviour::Zipline = Engine::Animator::StringToHash("Zipline");
const int PlayerBehaviour::Attack = Engine::Animator::StringToHash("Attack");

// ---- body and animator plumbing -------------------------------------------------------------

glm::vec3 PlayerBehaviour::BodyPosition() const {
    // The physics body comes first because it is what the steps move. The component's own
    // transform serves until Init has cached one.
    if (_rigidbody) return _rigidbody->position();
    if (_transform) return _transform->position();
    return transform()->position();
}

// This and the small helpers after it accept a runner without a rigidbody: reads give zero and
// writes do nothing, so the state code needs no checks of its own.
glm::vec3 PlayerBehaviour::Velocity() const {
    return _rigidbody ? _rigidbody->velocity : glm::vec3(0.0f);
}

void PlayerBehaviour::SetVelocity(const glm::vec3& velocity) {
    if (_rigidbody) _rigidbody->velocity = velocity;
}

void PlayerBehaviour::SetGravity(bool on) {
    if (_rigidbody) _rigidbody->useGravity = on;
}

void PlayerBehaviour::AddImpulse(const glm::vec3& impulse) {
    if (_rigidbody) _rigidbody->AddForce(impulse, Engine::ForceMode::Impulse);
}

// EquipSkin replaces _animator with that of the new model, which may have none, hence the null
// test in each of these helpers.
void PlayerBehaviour::AnimFloat(int id, float value) {
    if (_animator) _animator->SetFloat(id, value);
}
void PlayerBehaviour::AnimBool(int id, bool value) {
    if (_animator) _animator->SetBool(id, value);
}
void PlayerBehaviour::AnimTrigger(int id) {
    if (_animator) _animator->SetTrigger(id);
}
void PlayerBehaviour::RebindAnimator() {
    if (_animator) _animator->Rebind();
}

bool PlayerBehaviour::Cast(const glm::vec3& origin, const glm::vec3& direction, float length,
                           std::uint32_t mask) {
    // Both the ray and the hit are members that the next cast reuses, so a caller must read _hit
    // before casting again.
    _currentRay.origin = origin;
    _currentRay.direction = direction;
    return Engine::Physics::Raycast(_currentRay.origin, _currentRay.direction, length, _hit, mask);
}

void PlayerBehaviour::PlayParticle(int index) {
    // An index beyond the list or an empty slot is ignored, so a runner set up with fewer effects
    // still works.
    if (index < 0 || index >= static_cast<int>(_particleSystems.size())) return;
    if (auto* effect = _particleSystems[index].Get()) effect->Play();
}

void PlayerBehaviour::StopParticle(int index) {
    if (index < 0 || index >= static_cast<int>(_particleSystems.size())) return;
    if (auto* effect = _particleSystems[index].Get()) effect->Stop();
}

glm::vec3 PlayerBehaviour::PointerViewportPosition() const {
    // Viewport coordinates make a drag count as a share of the screen, the same at each
    // resolution.
    const glm::vec2 screen = Engine::Input::mousePosition();
    if (_mainCamera) return _mainCamera->ScreenToViewportPoint(glm::vec3(screen, 0.0f));
    return glm::vec3(Engine::Input::viewportPosition(), 0.0f);
}

// ---- the ten operations ---------------------------------------------------------------------

void PlayerBehaviour::Init(glm::vec3 initPosition, bool /*chaseMode*/) {
    if (!_transform) _transform = transform();
    if (!_rigidbody) _rigidbody = GetComponent<Engine::Rigidbody>();
    // Taken while _xMax still holds the authored value, because CheckSideWalls overwrites _xMax
    // during a race and falls back to this copy.
    _initXMax = _xMax;
    _isDead = false;
    _initPos = initPosition;
    _currentState = PlayerState::STANBY;
    _currentSpeed = _initSpeed;
    _initRotationLerp = _rotationLerp;
    AnimFloat(Move1, 0.0f);
    SpawnAtPosition(initPosition);
}

void PlayerBehaviour::BeforePlay() {
    // With the current point equal to the press origin no drag is pending, and clearing _pressSeen
    // makes a finger already held down count as a new press.
    _currentMousePosition = _mouseDownPosition;
    _pressSeen = false;
}

void PlayerBehaviour::Play() {
    // Both flags block the frame and physics updates, so a runner that died or won stays still
    // until they are cleared here.
    _isDead = false;
    _winning = false;
    SetState(PlayerState::RUNNING);
    AnimFloat(Move1, 0.35f);
    SetGravity(true);
    _canRotate = true;
    // Forgetting the last platform and boost keeps a respawn or a boost test from referring to the
    // previous race.
    _lastPlatform = nullptr;
    _lastBoost = nullptr;
    _currentSpeed = _initSpeed;
    _currentMousePosition = _mouseDownPosition;
    if (_skinRef) _skinRef->ActivateTrailEffect();
}

void PlayerBehaviour::UpdatePlayer() {
    // Input is not read on the way to or along a zipline, so steering cannot pull the runner off
    // it.
    if (_isDead || _goingToTyrolienne || _onTyrolienne || _winning) return;
    const glm::vec3 position = PointerViewportPosition();
    const bool held = Engine::Input::GetMouseButton(0);
    // A finger that went down while the runner was not updated (the menu closing after a button
    // started the race) drags from where it is now, not from a stale origin.
    if (Engine::Input::GetMouseButtonDown(0) || (held && !_pressSeen)) {
        _mouseDownPosition = position;
        _rotationLerp = _initRotationLerp;
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        _mouseDownPosition = position;
    }
    _pressSeen = held;
    if (held) {
        _currentMousePosition = position;
        _movementMousePosition = _currentMousePosition - _mouseDownPosition;
    } else {
        // After release the drag is multiplied by the factor each frame, so a factor below 1 fades
        // the steering out instead of cutting it.
        _movementMousePosition *= _holdDownDecceleration;
    }
}

void PlayerBehaviour::SetState(PlayerState state) {
    // The wall run raises the drag to 2.0. Lowering it here covers each way out of that state that
    // goes through SetState.
    if (_currentState == PlayerState::WALL_RUNNING && _rigidbody) _rigidbody->drag = 0.1f;
    _canRotate = true;
    _launchingAttack = false;
    // Uses the state being left: a wall run ends in a push away from the wall, anything else in a
    // normal jump. That is why _currentState is written at the very end.
    if (state == PlayerState::JUMPING) {
        _isGoingForward = true;
        StopParticle(3);
        AnimBool(WallRunBool(), false);
        if (_currentState == PlayerState::WALL_RUNNING)
            WallJumping();
        else
            Jump(1.0f);
    } else {
        StopParticle(2);
        switch (state) {
            case PlayerState::RUNNING: {
                _tookTyrolienne = false;
                PlayParticle(3);
                AnimBool(On_Air, false);
                AnimBool(Climb, false);
                AnimBool(WallRunBool(), false);
                _isGoingForward = true;
                glm::vec3 v = Velocity();
                // A fall at -20 becomes -0.2, so the runner neither bounces nor keeps sinking into
                // the ground.
                v.y /= 100.0f;  // a landing kills the fall
                SetVelocity(v);
                break;
            }
            case PlayerState::WALL_RUNNING:
                _tookTyrolienne = false;
                // Keeps the visual facing straight ahead along the wall, as Move uses a turn of 0
                // while this is false.
                _canRotate = false;
                if (_rigidbody) _rigidbody->drag = 2.0f;
                AddImpulse(_jumpForce * _jumpVector);
                _isGoingForward = true;
                AnimBool(WallRunBool(), true);
                break;
            case PlayerState::CLIMBING:
                _tookTyrolienne = false;
                StopParticle(0);
                AnimBool(Climb, true);
                AnimFloat(Move1, 0.35f);
                // Stops FixedUpdatePlayer from writing the forward speed, so that the climb's own
                // upward velocity is the one that counts.
                _isGoingForward = false;
                _currentSpeed = _initSpeed;  // a climb loses the boosts
                AnimBool(On_Air, false);
                break;
            case PlayerState::STANBY:
                _isGoingForward = false;
                RebindAnimator();
                AnimFloat(Move1, 0.0f);
                break;
            case PlayerState::JUMPING:
                break;
        }
    }
    // Written last: Jump does nothing when the state is already JUMPING, so an earlier write would
    // swallow each jump started from here.
    _currentState = state;
}

void PlayerBehaviour::SpawnAtPosition(glm::vec3 position) {
    if (_rigidbody) {
        // Speeds and the pending drag are cleared along with the move; otherwise the runner would
        // leave the new place with its old motion.
        _rigidbody->SetPosition(position);
        _rigidbody->angularVelocity = glm::vec3(0.0f);
        _rigidbody->velocity = glm::vec3(0.0f);
    } else if (Engine::Transform* body = _transform ? _transform.Get() : transform()) {
        body->SetPosition(position);
    }
    _movementMousePosition = glm::vec3(0.0f);
}

void PlayerBehaviour::SetPlace(int place) {
    _currentPlace = place;
    // Just the first place wears the crown.
    if (_crownGo) _crownGo->SetActive(place < 2);
}

// In this class the rubber band, the name and the nerf have no effect. PlayerController calls the
// three on the runners after index 0.
void PlayerBehaviour::SetSpeedBasedOnPlayerPosition(float /*playerZ*/) {}
void PlayerBehaviour::SetName(const std::string& /*name*/) {}
void PlayerBehaviour::ApplyNerf(bool /*apply*/) {}

Engine::Routine PlayerBehaviour::EnemyWin() {
    co_await Engine::WaitForNextFrame{};
}

// ---- race operations ------------------------------------------------------------------------

float PlayerBehaviour::GetZPosition() const {
    return BodyPosition().z;
}

void PlayerBehaviour::SetCourroneFalseTuto() {
    if (_crownGo) _crownGo->SetActive(false);
}

void PlayerBehaviour::SetABControl(bool normal) {
    // Two complete tunings that replace the authored values. Move halves the drag before comparing
    // it with the joystick length, so the normal reach of 0.08 stands for a drag of 0.16 of the
    // screen.
    _xSmoothness = normal ? 1.6f : 1.45f;
    _xSpeed = normal ? 13.0f : 11.4f;
    _joystickLength = normal ? 0.08f : 0.13f;
}

void PlayerBehaviour::Death() {
    // A second call changes nothing. With gravity off and the physics step skipped, the body stays
    // where it stopped.
    if (_isDead) return;
    _isDead = true;
    SetVelocity(glm::vec3(0.0f));
    SetGravity(false);
}

void PlayerBehaviour::Reset(glm::vec3 initPosition) {
    SetGravity(true);
    SetVelocity(glm::vec3(0.0f));
    RebindAnimator();
    // Goes through SetState, so the drag of an interrupted wall run is restored as well.
    SetState(PlayerState::STANBY);
    _currentSpeed = _initSpeed;
    _movementMousePosition = glm::vec3(0.0f);
    _currentMousePosition = _mouseDownPosition;
    // Also becomes the place RespawnNearBy falls back to when no platform is known.
    _initPos = initPosition;
    SpawnAtPosition(initPosition);
}

void PlayerBehaviour::RespawnNearBy() {
    // Clearing this lets the boost that came before the fall count again, which makes up for the
    // speed lost here.
    _lastBoost = nullptr;
    _currentSpeed = _initSpeed;
    SetVelocity(glm::vec3(0.0f));
    Engine::Transform* platform = _lastPlatform.Get();
    // The respawn point is the first child of a platform. A childless object is taken as a piece
    // of one, so its parent is tried and remembered.
    if (platform && platform->childCount() == 0) {
        platform = platform->parent();
        _lastPlatform = platform;
    }
    // A destroyed platform, or a childless one at the root, leaves the start as the only place.
    Engine::Transform* spawn = platform ? platform->GetChild(0) : nullptr;
    SpawnAtPosition(spawn ? spawn->position() : _initPos);
}

Engine::Routine PlayerBehaviour::StopMoving(float seconds, PlayerState state) {
    // While set, the physics step returns at once, so the state that started this wait cannot
    // start it again.
    _stopMoving = true;
    SetGravity(false);
    SetVelocity(glm::vec3(0.0f));
    // Counted in whole waits: a float timer stepped by 0.01 needs one wait more than asked.
    const long waits = std::lround(seconds / 0.01f);
    for (long i = 0; i < waits; ++i) co_await Engine::WaitForSecondsRealtime{0.01f};
    _stopMoving = false;
    // Gravity is back before the state change, so the new state begins with normal physics.
    SetGravity(true);
    SetState(state);
}

Engine::Routine PlayerBehaviour::Win() {
    // The runner may be destroyed while the routine waits, so this reference is tested after each
    // wait before members are touched.
    Engine::Ref<PlayerBehaviour> self(this);
    _winning = true;
    float t = Engine::Time::timeScale();
    if (_particleSystemWin) _particleSystemWin->Play();
    for (auto& effect : _particleSystems)
        if (effect) effect->Stop();
    co_await Engine::WaitForNextFrame{};
    while (self) {
        // Takes 0.02 per frame, so a start at 1.0 reaches 0 in about 50 frames. The fixed step
        // shrinks by the same ratio, from 0.02 s, and the scale is left near 0.
        t -= SlowMotionForce * 0.01f;
        Engine::Time::SetTimeScale(t);
        Engine::Time::SetFixedDeltaTime(t * 0.02f);
        // _winning makes FixedUpdatePlayer return at once, so the sideways motion and the camera
        // step are driven from here during the slow motion.
        Move();
        if (auto* camera = CameraController::Instance()) camera->CameraWinFixedUpdate();
        // Written as a negation so that a NaN also ends the loop.
        if (!(t > 0.0001f)) break;
        co_await Engine::WaitForNextFrame{};
    }
    if (!self) co_return;
    _isDead = true;
    SetVelocity(glm::vec3(0.0f));
    SetGravity(false);
}

// ---- the physics step -----------------------------------------------------------------------

void PlayerBehaviour::FixedUpdatePlayer() {
    if (_isDead || _stopMoving || _winning) return;
    // Checked before any motion: a runner below the limit is put back and its state step waits for
    // the next tick.
    if (BodyPosition().y < _yToDie) {
        RespawnNearBy();
        return;
    }
    if (!_goingToTyrolienne) Move();
    if (_isGoingForward) {
        const glm::vec3 v = Velocity();
        // The forward speed is rewritten each step and x is zeroed, since Move shifts the position
        // directly; y is kept for gravity and jumps. At speed 20 and a reduction of 0.1, z becomes
        // 18.
        SetVelocity(glm::vec3(0.0f, v.y, _currentSpeed - _currentSpeed * _coefReduceSpeed));
    }
    // Runs after the forward speed is written, so the climb and the zipline can replace that
    // velocity with their own.
    switch (_currentState) {
        case PlayerState::RUNNING:
            Running();
            break;
        case PlayerState::JUMPING:
            // This flag stays true both on the way to the cable and along it, so one test covers
            // the whole ride.
            if (_goingToTyrolienne)
                OnTyrolienneFixedUpdate();
            else
                Jumping();
            break;
        case PlayerState::WALL_RUNNING:
            WallRunning();
            break;
        case PlayerState::CLIMBING:
            Climbing();
            break;
        case PlayerState::STANBY:
            break;
    }
}

// Narrows the sideways range next to a wall and restores it when there is none. A wall hit at x =
// 3 gives _xMax = 2.4, which keeps the body 0.6 away from the surface. Without walls the range is
// symmetric, from -_initXMax to _initXMax.
void PlayerBehaviour::CheckSideWalls(float length) {
    Engine::Transform* body = _transform ? _transform.Get() : transform();
    const glm::vec3 position = BodyPosition();
    if (Cast(position, body->right(), length, _groundLayer))
        _xMax = _hit.point.x - 0.6f;
    else
        _xMax = _initXMax;
    if (Cast(position, -body->right(), length, _groundLayer))
        _xMin = _hit.point.x + 0.6f;
    else
        _xMin = -_initXMax;
}

void PlayerBehaviour::Running() {
    Engine::Transform* body = _transform ? _transform.Get() : transform();
    const glm::vec3 position = BodyPosition();
    const glm::vec3 forward = body->forward();
    const glm::vec3 up = body->up();
    // If this and the next test both ask for a jump, the second adds no impulse, because Jump
    // returns when the state is already JUMPING.
    if (Cast(position, forward, 6.5f, _groundLayer)) SetState(PlayerState::JUMPING);        // a wall ahead
    if (!Cast(position, forward - up, 1.0f, _groundLayer)) SetState(PlayerState::JUMPING);  // a gap
    CheckSideWalls(1.0f);

    // Rays lengthen with speed, so a faster runner reacts about as early in time. At twice the
    // initial speed an obstacle is seen at 11.4 units instead of 5.7.
    const float k = _currentSpeed / _initSpeed;
    const glm::vec3 low = position - up * 0.3f;
    if (Cast(low, forward, 5.7f * k, _jumpOverLayer)) {
        Engine::GameObject* over = _hit.collider ? _hit.collider->gameObject() : nullptr;
        const bool slide = over && over->layer() == SlidePhysicsLayer;
        // The obstacle stays in the ray for several steps; AddBoost ignores the same object in a
        // row, so it counts once.
        AddBoost(slide ? BoostType::SLIDER_BOOST : BoostType::OBSTACLE_BOOST, over);
    }
    if (!_tookTyrolienne && Cast(low, forward, 2.0f * k, _tyrolienneLayer)) GrabHitTyrolienne();
    if (!_launchingAttack && Cast(position, forward, 5.0f * k, _glassLayer)) {
        Engine::GameObject* pane = _hit.collider ? _hit.collider->gameObject() : nullptr;
        // The attack is triggered once per approach, and a pane that was already broken does not
        // start another.
        if (pane && _lastGlass != pane) {
            _launchingAttack = true;
            AnimTrigger(Attack);
        }
    }
}

void PlayerBehaviour::Jumping() {
    Engine::Transform* body = _transform ? _transform.Get() : transform();
    const glm::vec3 position = BodyPosition();
    const glm::vec3 forward = body->forward();
    const glm::vec3 up = body->up();
    const glm::vec3 right = body->right();
    // Maps the vertical speed to -1 to 1: falling at 5 gives -0.5, and beyond 10 the value stays
    // at its limit.
    AnimFloat(Falling_float, std::clamp(Velocity().y, -10.0f, 10.0f) / 10.0f);

    const glm::vec3 low = position - up * 0.3f;
    // The order of the tests sets the priority: a wall ahead, a zipline ahead, the ground,
    // ziplines below and above, then the side walls. Each success but the last ends the step.
    if (Cast(low, forward, 0.65f, _groundLayer)) {
        _lastPlatform = _hit.transform;
        SetState(PlayerState::CLIMBING);
        return;
    }
    if (!_tookTyrolienne && Cast(low, forward, 1.0f, _tyrolienneLayer)) return GrabHitTyrolienne();
    if (Cast(position, -up, 0.65f, _groundLayer)) {
        _lastPlatform = _hit.transform;
        SetState(PlayerState::RUNNING);
        PlayParticle(4);
        return;
    }
    if (!_tookTyrolienne && Cast(position, -up, 1.0f, _tyrolienneLayer)) return GrabHitTyrolienne();
    if (!_tookTyrolienne && Cast(position, up, 2.0f, _tyrolienneLayer)) return GrabHitTyrolienne();

    // The right side is tried first and wins between two close walls. The side must be stored
    // before SetState, which starts the wall run, and WallJumping later pushes away from it.
    if (Cast(position, right, 0.65f, _groundLayer)) {
        _wallJumpingRight = true;
        _xMax = _hit.point.x - 0.6f;
    } else {
        _xMax = _initXMax;
        if (!Cast(position, -right, 0.65f, _groundLayer)) {
            _xMin = -_initXMax;
            return;
        }
        _wallJumpingRight = false;
        _xMin = _hit.point.x + 0.6f;
    }
    // _hit still belongs to whichever side cast succeeded, as a miss on both sides has returned
    // already.
    _lastPlatform = _hit.transform;
    SetState(PlayerState::WALL_RUNNING);
}

void PlayerBehaviour::WallRunning() {
    Engine::Transform* body = _transform ? _transform.Get() : transform();
    const glm::vec3 position = BodyPosition();
    const glm::vec3 forward = body->forward();
    const glm::vec3 up = body->up();
    const glm::vec3 along = _wallJumpingRight ? forward + body->right() : forward - body->right();
    // Looks diagonally forward and into the wall, so the end of the wall is noticed before the
    // runner is past it.
    if (!Cast(position - up * 0.4f, along, 2.0f, _groundLayer)) {
        SetState(PlayerState::JUMPING);  // the wall ended: a wall jump
        return;
    }
    // Ground below takes priority over a wall ahead, so a runner that slid down to the floor runs
    // on rather than climbs.
    if (Cast(position, -up, 0.75f, _groundLayer))
        SetState(PlayerState::RUNNING);
    else if (Cast(position, forward, 1.5f, _groundLayer))
        SetState(PlayerState::CLIMBING);
}

void PlayerBehaviour::Climbing() {
    Engine::Transform* body = _transform ? _transform.Get() : transform();
    const glm::vec3 position = BodyPosition();
    const glm::vec3 forward = body->forward();
    const glm::vec3 up = body->up();
    if (!Cast(position + up * 2.0f, forward, 2.0f, _groundLayer)) AnimBool(Climb, false);  // the top is near
    // No wall in front of the lower body means that it is above the edge or that the wall has
    // ended. A hit 2 units further down shows the wall is just below, so the runner pauses for
    // 0.07 s and runs on; otherwise it jumps.
    if (!Cast(position - up * 0.45f, forward, 2.0f, _groundLayer)) {
        if (Cast(position - up * 2.45f, forward, 2.0f, _groundLayer))
            StartRoutine(StopMoving(0.07f, PlayerState::RUNNING));  // on the ledge
        else
            SetState(PlayerState::JUMPING);
        return;
    }
    CheckSideWalls(1.0f);
    // Set on each step, which overrides gravity and holds the climb at a constant speed.
    SetVelocity(WorldUp * _climbingSpeed);
}

// ---- motion ---------------------------------------------------------------------------------

void PlayerBehaviour::Jump(float force) {
    // SetState relies on this to make a repeated change to JUMPING harmless.
    if (_currentState == PlayerState::JUMPING) return;
    if (_currentSpeed > (_maxSpeed - 1.0f) / _coefBoost) PlayParticle(2);
    PlayParticle(8);
    AnimFloat(Jump_Float, static_cast<float>(Engine::Random::Range(0, 9)));
    AnimBool(On_Air, true);
    glm::vec3 v = Velocity();
    // Dropping the old vertical speed makes the jump equally high whether the runner was sinking
    // or rising.
    v.y = 0.0f;
    SetVelocity(v);
    // Only the vertical part of the jump grows with speed. With _jumpVector (0, 1, 0) and 1.5
    // times the initial speed, the upward factor is 1.5, and at top speed 1.33 times that, about
    // 2.0.
    float k = _currentSpeed / _initSpeed;
    if (_currentSpeed >= _maxSpeed) k *= 1.33f;
    AddImpulse(_jumpForce * force * (_jumpVector - WorldUp + WorldUp * k));
}

void PlayerBehaviour::WallJumping() {
    AnimBool(WallRunBool(), false);
    PlayParticle(_wallJumpingRight ? 7 : 5);
    // The push is sideways, away from the wall. Unlike Jump, there is no extra factor at top
    // speed.
    const glm::vec3 side = _wallJumpingRight ? -WorldRight : WorldRight;
    glm::vec3 v = Velocity();
    v.y = 0.0f;
    SetVelocity(v);
    AddImpulse(_jumpForce * (side + _jumpVector - WorldUp + WorldUp * (_currentSpeed / _initSpeed)));
}

void PlayerBehaviour::Move() {
    // Half the drag. With a joystick length of 0.08, a drag of 0.20 gives 0.10, and the origin
    // moves to 0.16 behind the finger. A turn back then takes effect almost at once instead of
    // first undoing the excess.
    const float b = _movementMousePosition.x * 0.5f;
    // The joystick's origin follows the finger, so the drag that counts stays within reach.
    if (b > _joystickLength)
        _mouseDownPosition = _currentMousePosition - WorldRight * 2.0f * _joystickLength;
    else if (b < -_joystickLength)
        _mouseDownPosition = _currentMousePosition + WorldRight * 2.0f * _joystickLength;

    float steer = b * _rotationMax * 10.0f;
    if (_currentState == PlayerState::CLIMBING) steer *= 0.5f;
    const float dt = Engine::Time::fixedDeltaTime();
    // With a steer of 10, a smoothness of 1.6 and a 0.02 s step, dx is 0.32. At an _xSpeed of 13
    // the runner covers 0.26 of that, about 0.083.
    const float dx = steer * _xSmoothness * dt;
    glm::vec3 position = BodyPosition();
    // Clamping the target rather than the position lets a runner outside a newly narrowed range
    // glide back in instead of jumping.
    const float target = std::clamp(position.x + dx, _xMin, _xMax);
    position.x += (target - position.x) * std::clamp(_xSpeed * dt, 0.0f, 1.0f);
    if (_rigidbody)
        _rigidbody->SetPosition(position);
    else if (Engine::Transform* body = _transform ? _transform.Get() : transform())
        body->SetPosition(position);

    if (!_playerVisual) return;
    // The turn is limited to _rotationMax for display; the sideways motion above uses the
    // unlimited steer.
    const float a = _canRotate ? std::clamp(steer, -_rotationMax, _rotationMax) : 0.0f;
    // A climber leans about the forward axis, while other states turn about the vertical one.
    const glm::quat turn = _currentState == PlayerState::CLIMBING
                               ? glm::angleAxis(glm::radians(-a), WorldForward)
                               : glm::angleAxis(glm::radians(a), WorldUp);
    _playerVisual->SetRotation(
        glm::slerp(_playerVisual->rotation(), turn, std::clamp(_rotationLerp * dt, 0.0f, 1.0f)));
}

// ---- boosts, ziplines and glass -------------------------------------------------------------

void PlayerBehaviour::AddBoost(BoostType type, Engine::GameObject* boostGo) {
    // A null object is never taken as a repeat, and storing it below lets the previous object
    // boost again.
    if (boostGo && _lastBoost == boostGo) return;  // one boost object counts once in a row
    PlayParticle(0);
    PlayParticle(1);
    PlayParticle(6);
    _lastBoost = boostGo;
    _currentSpeed *= _coefBoost;
    AnimFloat(Move1, 0.67f);
    // Tested before the cap. With a top speed of 30 and a factor of 1.5 the limit is 20, so going
    // from 15 to 22.5 already shows the fastest run; the next boost, to 33.75, is cut to 30.
    if (_currentSpeed > _maxSpeed / _coefBoost) {
        AnimFloat(Move1, 1.0f);
        if (type == BoostType::JUMP_BOOST) PlayParticle(2);
    }
    _currentSpeed = std::min(_currentSpeed, _maxSpeed);
    switch (type) {
        case BoostType::OBSTACLE_BOOST:
            AnimFloat(Jump_Over_Float, static_cast<float>(Engine::Random::Range(1, 7)));
            AnimTrigger(Jump_Over);
            return;
        case BoostType::SLIDER_BOOST:
            AnimFloat(Jump_Over_Float, 0.0f);
            AnimTrigger(Jump_Over);
            return;
        case BoostType::JUMP_BOOST: {
            if (_currentState == PlayerState::WALL_RUNNING) AnimBool(WallRunBool(), false);
            // The state is written directly, because SetState would add its own jump to the triple
            // impulse below.
            _currentState = PlayerState::JUMPING;
            glm::vec3 v = Velocity();
            v.y = 0.0f;
            SetVelocity(v);
            AddImpulse(3.0f * _jumpForce * (_jumpVector - WorldUp + WorldUp * (_currentSpeed / _initSpeed)));
            PlayParticle(8);
            return;
        }
        case BoostType::WALL_BOOST:
        case BoostType::TYROLIENNE_BOOST:
            return;
    }
}

void PlayerBehaviour::GrabHitTyrolienne() {
    // Works on the hit of the cast just made by the caller, so no other cast may come between. The
    // zipline component may sit on the collider or on a parent.
    Engine::Collider* hit = _hit.collider;
    if (!hit) return;
    auto* zipline = hit->GetComponent<TyrolienneBehaviour>();
    if (!zipline) zipline = hit->GetComponentInParent<TyrolienneBehaviour>();
    if (zipline) Tyrolienne(zipline);
}

void PlayerBehaviour::Tyrolienne(TyrolienneBehaviour* tyrolienneBehaviour) {
    if (!tyrolienneBehaviour) return;
    std::vector<glm::vec3> points;
    for (const auto& point : tyrolienneBehaviour->GetTransfs())
        if (point) points.push_back(point->position());
    if (points.size() < 2) {
        Engine::Debug::LogError("[PlayerBehaviour] The zipline '" +
                                tyrolienneBehaviour->gameObject()->name() +
                                "' has fewer than two points: not grabbed.");
        return;
    }
    _tookTyrolienne = true;
    AnimBool(Zipline, true);
    // Written without SetState, so grabbing the cable does not trigger a jump.
    _currentState = PlayerState::JUMPING;

    const glm::vec3 along = points[1] - points[0];
    _currentTyrolienneVectors = points;
    // The list holds the points followed by the direction of the first segment. The length test
    // avoids normalising a zero vector, which would give NaN.
    _currentTyrolienneVectors.push_back(glm::length(along) > 0.0f ? glm::normalize(along) : glm::vec3(0.0f));
    PlayParticle(0);
    if (_isPlayer) {
        if (auto* camera = CameraController::Instance()) {
            camera->SetTyrolienneToLookAt(tyrolienneBehaviour->GetTransfs()[1].Get());
            camera->SetOnTyrolienne(true);
        }
    }
    // The runner joins the cable at the nearest point of the first segment, so a late grab does
    // not pull it back to the start.
    _nearestPointToTyrolienne = ClosestPoint(points[0], points[1], BodyPosition());
    SetGravity(false);
    if (_rigidbody) _rigidbody->constraints = Engine::RigidbodyConstraints::FreezeRotation;
    _goingToTyrolienne = true;
    _onTyrolienne = false;
}

// Rides in two phases: first towards the joining point at twice the running speed, until within 1
// unit, then along the cable at 60 until within 2.5 units of its end.
void PlayerBehaviour::OnTyrolienneFixedUpdate() {
    if (_currentTyrolienneVectors.size() < 2) return;
    const glm::vec3 end = _currentTyrolienneVectors[1];
    const glm::vec3 position = BodyPosition();
    if (_playerVisual) _playerVisual->SetRotation(LookRotation(end - _playerVisual->position()));

    auto towards = [&](const glm::vec3& point) {
        const glm::vec3 d = point - position;
        const float length = glm::length(d);
        return length > 0.0f ? d / length : glm::vec3(0.0f);
    };
    if (_onTyrolienne) {
        SetVelocity(towards(end) * 60.0f);
        // At 60 units per second and a 0.02 s step the runner covers 1.2 units per step, so a
        // radius of 2.5 cannot be stepped over.
        if (glm::length(end - position) < 2.5f) {
            _goingToTyrolienne = false;
            _onTyrolienne = false;
            SetGravity(true);
            if (_rigidbody) _rigidbody->constraints = Engine::RigidbodyConstraints::FreezeRotation;
            AddBoost(BoostType::TYROLIENNE_BOOST, nullptr);
            // The state is JUMPING already, so this resets flags and effects but gives no impulse;
            // the routine started below supplies the leap.
            SetState(PlayerState::JUMPING);
            if (_isPlayer)
                if (auto* camera = CameraController::Instance()) camera->SetOnTyrolienne(false);
            AnimBool(Zipline, false);
            StartRoutine(BORDEL());
        }
    } else {
        SetVelocity(towards(_nearestPointToTyrolienne) * 2.0f * _currentSpeed);
        if (glm::length(_nearestPointToTyrolienne - position) < 1.0f) _onTyrolienne = true;
    }
}

// Launches the runner off the cable with the same formula as Jump, but with a fixed strength of 5
// in place of _jumpForce.
Engine::Routine PlayerBehaviour::BORDEL() {
    co_await Engine::WaitForNextFrame{};
    AnimFloat(Jump_Float, static_cast<float>(Engine::Random::Range(0, 9)));
    AnimBool(On_Air, true);
    glm::vec3 v = Velocity();
    v.y = 0.0f;
    SetVelocity(v);
    float k = _currentSpeed / _initSpeed;
    if (_currentSpeed >= _maxSpeed) k *= 1.33f;
    AddImpulse(5.0f * (_jumpVector - WorldUp + WorldUp * k));
    co_await StaticWaitForSeconds::wfs0_5;
    // Held back until after the wait, so the cable just left is not grabbed again at once.
    // Running, wall running or climbing clears it sooner.
    _tookTyrolienne = false;
}

// Projects the point onto the segment and clamps to its ends. From (0, 0, 0) to (0, 0, 10) the
// point (3, 0, 4) gives t = 40 / 100 = 0.4 and so (0, 0, 4); a point behind the start gives
// limit1. A segment of nearly no length returns limit1 before the division.
glm::vec3 PlayerBehaviour::ClosestPoint(glm::vec3 limit1, glm::vec3 limit2, glm::vec3 point) {
    const glm::vec3 d = limit2 - limit1;
    const float squared = glm::dot(d, d);
    if (squared < 0.001f) return limit1;
    const float t = std::clamp(glm::dot(point - limit1, d) / squared, 0.0f, 1.0f);
    return limit1 + t * d;
}

void PlayerBehaviour::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject* pane = other.gameObject();
    if (!pane || pane->layer() != GlassPhysicsLayer || _lastGlass == pane) return;
    // Remembering the pane stops a second entry from breaking it twice and keeps Running from
    // attacking it again.
    _lastGlass = pane;
    _launchingAttack = false;
    if (_breakingGlassGO) {  // hidden and shown again, its break effect restarts
        _breakingGlassGO->SetActive(false);
        _breakingGlassGO->SetActive(true);
    }
    if (auto* breaking = pane->GetComponent<Engine::Animator>()) breaking->SetEnabled(true);
}

// ---- skins ----------------------------------------------------------------------------------

void PlayerBehaviour::EquipSkin(const Engine::Template& playerSkin, const Engine::Template* trailSkin,
                                const std::optional<Engine::Sprite>& tagSkin,
                                std::shared_ptr<Engine::Material> mat1,
                                std::shared_ptr<Engine::Material> mat2) {
    if (_currentSkinGo) {
        // Hidden at once, gone at the end of the frame: the runner never shows two skins.
        _currentSkinGo->SetActive(false);
        Engine::Object::Destroy(_currentSkinGo.Get());
    }
    Engine::GameObject* model =
        Engine::Instantiate(playerSkin, _playerVisual ? _playerVisual.Get() : transform());
    _currentSkinGo = model;
    _skinRef = nullptr;
    if (!model) return;
    _skinRef = model->GetComponent<SkinReferences>();
    // From here on the animator helpers drive the new model; its parameters start fresh.
    _animator = model->GetComponentInChildren<Engine::Animator>(true);

    Engine::SkinnedMeshRenderer* body = _skinRef ? _skinRef->GetSkinnedMeshRenderer() : nullptr;
    if (!body) {
        Engine::Debug::LogError("[PlayerBehaviour] The skin '" + playerSkin.Name() + "' has no " +
                                (_skinRef ? "body renderer" : "SkinReferences") +
                                ": no trail, tag or colours.");
        return;
    }
    // A working copy: changes to the slots take effect when SetMaterials is called at the end.
    std::vector<std::shared_ptr<Engine::Material>> materials = body->materials();
    // Trails hang on the hands of the skin, so they belong to that model's hierarchy. Recolouring
    // happens only when no trail is given.
    if (trailSkin) {
        if (Engine::Transform* left = _skinRef->GetLeftHandTransform()) Engine::Instantiate(*trailSkin, left);
        if (Engine::Transform* right = _skinRef->GetRightHandTransform())
            Engine::Instantiate(*trailSkin, right);
    } else {
        auto named = [](const std::shared_ptr<Engine::Material>& m, const std::string& name) {
            // Accepts the name with the suffix an instanced material carries as well as the plain
            // one.
            return m && (m->Name == name + " (Instance)" || m->Name == name);
        };
        for (auto& slot : materials) {
            if (named(slot, "BC1")) slot = mat1;
            if (named(slot, "BC2")) slot = mat2;
        }
    }
    // The tag is drawn by the last slot. The texture is set on the material object itself, so
    // whatever shares that material shows it too.
    if (!materials.empty() && materials.back() && tagSkin)
        materials.back()->SetTexture("_MainTex", tagSkin->texture);
    body->SetMaterials(materials);
}

// ---- registration ---------------------------------------------------------------------------

void PlayerBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    // Makes repeated registration harmless. The field names below are the keys of the serialized
    // values, so renaming one breaks its link to saved data.
    if (registry.Of<PlayerBehaviour>()) return;
    RegisterPlayerStateType(registry);
    using P = PlayerBehaviour;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<P>("PlayerBehaviour")
                    .Component()
                    .Field("_initSpeed", &P::_initSpeed, Private)
                    .Field("_maxSpeed", &P::_maxSpeed, Private)
                    .Field("_coefBoost", &P::_coefBoost, Private)
                    .Field("_climbingSpeed", &P::_climbingSpeed, Private)
                    .Field("_xSmoothness", &P::_xSmoothness, Private)
                    .Field("_xSpeed", &P::_xSpeed, Private)
                    .Field("_rotationLerp", &P::_rotationLerp, Private)
                    .Field("_rotationMax", &P::_rotationMax, Private)
                    .Field("_xMax", &P::_xMax, Private)
                    .Field("_xMin", &P::_xMin, Private)
                    .Field("_joystickLength", &P::_joystickLength, Private)
                    .Field("_jumpForce", &P::_jumpForce, Private)
                    .Field("_jumpVector", &P::_jumpVector, Private)
                    .Field("_yToDie", &P::_yToDie, Private)
                    .Field("_holdDownDecceleration", &P::_holdDownDecceleration, Private)
                    .Field("_isPlayer", &P::_isPlayer, Private)
                    .Field("_transform", &P::_transform, Private)
                    .Field("_rigidbody", &P::_rigidbody, Private)
                    .Field("_playerVisual", &P::_playerVisual, Private)
                    .Field("_crownGo", &P::_crownGo, Private)
                    .Field("_animator", &P::_animator, Private)
                    .Field("_mainCamera", &P::_mainCamera, Private)
                    .Field("_groundLayer", &P::_groundLayer, Private)
                    .Field("_jumpOverLayer", &P::_jumpOverLayer, Private)
                    .Field("_tyrolienneLayer", &P::_tyrolienneLayer, Private)
                    .Field("_glassLayer", &P::_glassLayer, Private)
                    .Field("_particleSystems", &P::_particleSystems, Private)
                    .Field("_particleSystemWin", &P::_particleSystemWin, Private)
                    .Field("_breakingGlassGO", &P::_breakingGlassGO, Private);
    type.AddableComponent();
}

}  // namespace Game
