#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
class Camera;
class Light;
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// The rig that follows the player's runner: a horizontal dead zone, a smooth follow, a view
// that widens with forward speed, a tilt toward a zipline's end, a close-up at a win, and the
// sun's shadows when the measured frame rate allows. The camera is a child of the rig.
class CameraController : public Engine::Component {
public:
    // The camera of the loaded scene, null when there is none.
    static CameraController* Instance() { return _instance.Get(); }

    void Init();
    void Play();
    void Reset();
    void CameraFixedUpdate();
    void CameraWin();
    void CameraWinFixedUpdate();
    void EnableShadow();
    void CloseAllCamera();
    void EnableShopCamera();
    void EnableChestRoomCamera();
    void SetOnTyrolienne(bool onTyrolienne) { _ontyrolienne = onTyrolienne; }
    void SetTyrolienneToLookAt(Engine::Transform* target);
    void EnableCamera(bool enable);

    bool IsOnTyrolienne() const { return _ontyrolienne; }
    float GetDeadZone() const { return _currentXToStartMoving; }
    glm::quat GetQuaternionToLookAt() const { return _quaternionToLookAt; }
    int WinSteps() const { return _winSteps; }

    void Awake() override { _instance = this; }
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Transform* Rig() { return _transform ? _transform.Get() : transform(); }
    Engine::Routine ShadowsLater();

    static inline Engine::Ref<CameraController> _instance;

    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::Rigidbody> _targetRigidBody;
    Engine::Ref<Engine::Camera> _mainCamera;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Light> _directionalLight;
    glm::vec3 _offSet{0.0f};
    float _speed = 5.0f;
    float _velocityToDeZoom = 10.0f;
    float _dezoomCoef = 1.0f;
    float _dezoomSpeed = 1.0f;
    float _initFOV = 60.0f;
    float _maxFOV = 90.0f;
    float _XToStartMoving = 5.0f;
    float _currentXToStartMoving = 0.1f;
    glm::vec3 _initPos{0.0f};
    glm::quat _initQuaternion{1.0f, 0.0f, 0.0f, 0.0f};
    bool _ontyrolienne = false;
    glm::quat _quaternionToLookAt{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::RoutineHandle _shadowRoutine;
    int _winSteps = 0;
};

}  // namespace Game
