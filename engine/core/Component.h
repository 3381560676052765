#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Collider;
class Collision;
class GameObject;
class Transform;

// A piece of behaviour on a GameObject. The engine calls the virtual callbacks:
//   Awake        once, when the object is first active (after the scene loader has set fields)
//   OnEnable     each time the component becomes enabled on an active object
//   Start        once, at the start of the first frame it is enabled in, before its first Update
//   FixedUpdate  every physics step; Update every frame; LateUpdate after all Updates
//   OnDisable    when disabled, deactivated or destroyed while enabled
//   OnDestroy    once, when destroyed (only if Awake ran)
//   OnApplicationFocus / OnApplicationPause / OnApplicationQuit on active, enabled components
//   OnTriggerEnter/Exit, OnCollisionEnter/Exit after a physics step, on the components of the
//                objects involved (disabled ones included, as the physics world sends them)
// Routines started here stop when the component is disabled or destroyed.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and OnEnable has run.
    bool isActiveAndEnabled() const { return _enabledState; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait; then each frame until it ends.
    // Refused (error line, empty handle) when the component is disabled or its object inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}

protected:
    void ScheduleDestroy() override;
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class EngineLoop;

    // Lifecycle driving, called by GameObject and the loop.
    void CallAwake();
    void CallEnable();
    void CallDisable();
    void CallStart();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _enabledState = false;  // OnEnable ran more recently than OnDisable
    bool _awoken = false;
    bool _started = false;
    bool _registered = false;  // in the loop's update list
};

}  // namespace Engine

// GameObject completes the templates above.
#include "engine/core/GameObject.h"
