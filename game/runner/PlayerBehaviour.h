#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Sprite.h"
#include "game/runner/PlayerState.h"
#include "game/track/BoostType.h"

namespace Engine {
class Animator;
class Camera;
class Collider;
class GameObject;
class Material;
class ParticleEffect;
class Rigidbody;
class Template;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class SkinReferences;
class TyrolienneBehaviour;

// The runner: it runs forward along world z at its current speed, and a small state machine
// driven by ray casts around its body makes it jump, climb, wall-run, land, ride ziplines and
// break glass. Whoever owns it (the roster, a test) calls UpdatePlayer every frame and
// FixedUpdatePlayer every physics step; its own engine callbacks only serve triggers.
// The opponents derive from it.
class PlayerBehaviour : public Engine::Component {
public:
    // Animator parameter ids, computed once from the parameter names.
    static const int Move1;            // "Move" (float)
    static const int Jump_Over;        // "Jump Over" (trigger)
    static const int Jump_Over_Float;  // "Jump Over Float" (float)
    static const int Wall_Run_R;       // "Wall Run R" (bool)
    static const int Wall_Run_L;       // "Wall Run L" (bool)
    static const int On_Air;           // "On Air" (bool)
    static const int Climb;            // "Climb" (bool)
    static const int Jump_Float;       // "Jump Float" (float)
    static const int Falling_float;    // "Falling Float" (float)
    static const int Zipline;          // "Zipline" (bool)
    static const int Attack;           // "Attack" (trigger)

    // Physics layers the track fixes by number: slides (among the jump-over objects) and glass.
    static constexpr int SlidePhysicsLayer = 12;
    static constexpr int GlassPhysicsLayer = 18;

    // The operations the opponents override, in this order.
    virtual void Init(glm::vec3 initPosition, bool chaseMode);
    virtual void Play();
    virtual void UpdatePlayer();
    virtual void SetState(PlayerState state);
    virtual void SpawnAtPosition(glm::vec3 position);
    virtual void SetPlace(int place);
    virtual void SetSpeedBasedOnPlayerPosition(float playerZ);
    virtual void SetName(const std::string& name);
    virtual void ApplyNerf(bool apply);
    virtual Engine::Routine EnemyWin();

    void BeforePlay();
    void FixedUpdatePlayer();
    void Reset(glm::vec3 initPosition);
    void RespawnNearBy();
    // The win's slow motion to a stop; the roster runs it.
    Engine::Routine Win();
    void Death();
    Engine::Routine StopMoving(float seconds, PlayerState state);
    void SetCourroneFalseTuto();
    int GetPlace() const { return _currentPlace; }
    float GetZPosition() const;
    void SetABControl(bool normal);

    // Steps of the physics step.
    void Jump(float force);
    void WallJumping();
    void Move();
    void Running();
    void Jumping();
    void WallRunning();
    void Climbing();
    void PlayParticle(int index);
    void StopParticle(int index);

    // Boosts, ziplines and glass.
    void AddBoost(BoostType type, Engine::GameObject* boostGo);
    void Tyrolienne(TyrolienneBehaviour* tyrolienneBehaviour);
    void OnTyrolienneFixedUpdate();
    Engine::Routine BORDEL();
    static glm::vec3 ClosestPoint(glm::vec3 limit1, glm::vec3 limit2, glm::vec3 point);
    void OnTriggerEnter(Engine::Collider& other) override;

    // Dresses the runner in a copy of `playerSkin`: with `trailSkin` the skin keeps its own colours
    // and wears the trail on both hands; without, its "BC1"/"BC2" slots take `mat1`/`mat2`.
    // The tag's texture goes to the last material slot.
    void EquipSkin(const Engine::Template& playerSkin, const Engine::Template* trailSkin,
                   const std::optional<Engine::Sprite>& tagSkin, std::shared_ptr<Engine::Material> mat1,
                   std::shared_ptr<Engine::Material> mat2);

    PlayerState GetState() const { return _currentState; }
    bool IsDead() const { return _isDead; }
    float GetCurrentSpeed() const { return _currentSpeed; }
    float GetCoefReduceSpeed() const { return _coefReduceSpeed; }
    Engine::GameObject* GetCurrentSkin() const { return _currentSkinGo.Get(); }
    SkinReferences* GetSkinReferences() const { return _skinRef.Get(); }

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // One cast from `origin` along `direction` (normalised by the world) into `_hit`, reusing
    // `_currentRay`.
    bool Cast(const glm::vec3& origin, const glm::vec3& direction, float length, std::uint32_t mask);
    // Side walls within `length`: they move the lateral bounds.
    void CheckSideWalls(float length);
    // The zipline of the last hit collider, or of its parents, grabbed when there is one.
    void GrabHitTyrolienne();
    int WallRunBool() const { return _wallJumpingRight ? Wall_Run_R : Wall_Run_L; }
    glm::vec3 PointerViewportPosition() const;
    glm::vec3 BodyPosition() const;
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    void SetGravity(bool on);
    void AddImpulse(const glm::vec3& impulse);
    void AnimFloat(int id, float value);
    void AnimBool(int id, bool value);
    void AnimTrigger(int id);
    void RebindAnimator();

    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };

    // Tuning.
    float _initSpeed = 4.0f;
    float _maxSpeed = 8.0f;
    float _coefBoost = 1.2f;
    float _climbingSpeed = 4.0f;
    float _xSmoothness = 1.0f;
    float _xSpeed = 1.0f;
    float _rotationLerp = 1.0f;
    float _rotationMax = 25.0f;
    float _xMax = 10.0f;
    float _xMin = -10.0f;
    float _joystickLength = 0.1f;
    float _jumpForce = 4.0f;
    glm::vec3 _jumpVector{0.0f, 1.0f, 0.0f};
    float _yToDie = -7.0f;
    float _holdDownDecceleration = 0.9f;
    bool _isPlayer = false;

    // Scene references.
    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::Transform> _playerVisual;
    Engine::Ref<Engine::GameObject> _currentSkinGo;
    Engine::Ref<Engine::GameObject> _crownGo;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Camera> _mainCamera;
    std::uint32_t _groundLayer = 0;
    std::uint32_t _jumpOverLayer = 0;
    std::uint32_t _tyrolienneLayer = 0;
    std::uint32_t _glassLayer = 0;

    PlayerState _currentState = PlayerState::STANBY;
    float _currentSpeed = 0.0f;
    std::int32_t _currentPlace = 1;
    std::vector<Engine::Ref<Engine::ParticleEffect>> _particleSystems;
    Engine::Ref<Engine::ParticleEffect> _particleSystemWin;
    Engine::Ref<Engine::GameObject> _breakingGlassGO;

    bool _isDead = false;
    bool _wallJumpingRight = false;
    bool _isGoingForward = false;
    bool _canRotate = false;
    bool _stopMoving = false;
    bool _winning = false;
    bool _goingToTyrolienne = false;
    bool _onTyrolienne = false;
    bool _tookTyrolienne = false;
    bool _launchingAttack = false;

    Engine::RaycastHit _hit;
    Ray _currentRay;
    glm::vec3 _mouseDownPosition{0.0f};
    // The held pointer's press was seen by this runner, so _mouseDownPosition is its origin.
    bool _pressSeen = false;
    glm::vec3 _currentMousePosition{0.0f};
    std::vector<glm::vec3> _currentTyrolienneVectors;
    glm::vec3 _nearestPointToTyrolienne{0.0f};
    glm::vec3 _movementMousePosition{0.0f};
    glm::vec3 _initPos{0.0f};
    float _initXMax = 10.0f;
    float _initRotationLerp = 10.0f;
    float _coefReduceSpeed = 0.0f;
    Engine::Ref<Engine::Transform> _lastPlatform;
    Engine::Ref<Engine::GameObject> _lastBoost;
    Engine::Ref<Engine::GameObject> _lastGlass;
    Engine::Ref<SkinReferences> _skinRef;
};

}  // namespace Game
