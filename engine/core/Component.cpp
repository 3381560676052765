/*
 * Moves a component through its life: awake, enabled, started, disabled, destroyed. SetEnabled
 * records the wish in _enabled, while _enabledState tells whether the enable step has really
 * happened, and the two differ while the object is inactive or its scene is loading. The Call
 * methods update their flag before running the guarded callback, so code inside the callback sees
 * the new state.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Transform.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || !IsAlive()) return;
    Scene* scene = _gameObject->scene();
    // During loading only the flag changes; no callback runs from here.
    if (scene && scene->isLoading()) return;
    if (!_gameObject->activeInHierarchy()) return;
    if (enabled) {
        if (!_awoken) CallAwake();
        // Tested again because Awake may have disabled, enabled or destroyed this component.
        if (_enabled && !_enabledState && IsAlive()) CallEnable();
    } else if (_enabledState) {
        // Reached only after a matching CallEnable, so OnDisable does not run for a component that
        // was never enabled.
        CallDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Awake may start routines too: OnEnable has not run yet, but the component is enabled.
    if (!_gameObject || !IsAlive() || !_enabled || !_gameObject->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the component '" +
                        (_gameObject ? _gameObject->name() : std::string("?")) +
                        "' is not active and enabled.");
        return {};
    }
    return EngineLoop::StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    EngineLoop::StopRoutine(handle);
}

void Component::StopAllRoutines() {
    EngineLoop::StopRoutinesOf(this);
}

void Component::ScheduleDestroy() {
    if (dynamic_cast<Transform*>(this)) {
        Debug::LogError("Can't destroy the Transform of '" + _gameObject->name() +
                        "'; destroy the GameObject instead.");
        return;
    }
    // Marks the component now and leaves the actual destruction to the loop's queue.
    _destroyPending = true;
    EngineLoop::QueueDestroy(this);
}

void Component::DestroyNow() {
    if (dynamic_cast<Transform*>(this)) {
        Debug::LogError("Can't destroy the Transform of '" + _gameObject->name() +
                        "'; destroy the GameObject instead.");
        return;
    }
    _destroyPending = true;
    // OnDisable comes before OnDestroy, and both run while the component is still alive and
    // attached.
    if (_enabledState) CallDisable();
    if (_awoken) {
        // Cleared first, so a nested DestroyNow cannot run OnDestroy twice.
        _awoken = false;
        Guarded("OnDestroy", [&] { OnDestroy(); });
    }
    MarkDead();
    EngineLoop::StopRoutinesOf(this);
    EngineLoop::ForgetComponent(this);
    if (_gameObject) _gameObject->RemoveComponent(this);  // frees this
}

void Component::CallAwake() {
    _awoken = true;
    Guarded("Awake", [this] { Awake(); });
}

void Component::CallEnable() {
    _enabledState = true;
    EngineLoop::RegisterComponent(this);
    Guarded("OnEnable", [this] { OnEnable(); });
}

void Component::CallDisable() {
    _enabledState = false;
    // Routines stop before OnDisable runs, so it cannot count on them for cleanup.
    EngineLoop::StopRoutinesOf(this);
    Guarded("OnDisable", [this] { OnDisable(); });
}

void Component::CallStart() {
    _started = true;
    Guarded("Start", [this] { Start(); });
}

}  // namespace Engine
