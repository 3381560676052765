#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// The follow camera of the race. This holds only what the runners call: the zipline mode and
// its look-at point, and the win step; the camera's own following grows here with the race.
class CameraController : public Engine::Component {
public:
    // The camera of the loaded scene, null when there is none.
    static CameraController* Instance() { return _instance.Get(); }

    void SetTyrolienneToLookAt(Engine::Transform* target) { _tyrolienneLookAt = target; }
    void SetOnTyrolienne(bool onTyrolienne) { _onTyrolienne = onTyrolienne; }
    // One step of the win's slow motion.
    void CameraWinFixedUpdate() { ++_winSteps; }

    bool IsOnTyrolienne() const { return _onTyrolienne; }
    Engine::Transform* TyrolienneLookAt() const { return _tyrolienneLookAt.Get(); }
    int WinSteps() const { return _winSteps; }

    void Awake() override { _instance = this; }
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static inline Engine::Ref<CameraController> _instance;
    Engine::Ref<Engine::Transform> _tyrolienneLookAt;
    bool _onTyrolienne = false;
    int _winSteps = 0;
};

}  // namespace Game
