/*
 * Ties a particle simulation to a scene object. Position and layer are copied from the object into
 * the system before it plays, emits or steps, so the system itself never looks at the scene.
 * Enabling adds the effect to one shared list and disabling takes it out, and between those calls
 * Update drives the simulation once per call with scaled or unscaled time.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

namespace {
// Built at the first call, so it does not depend on the order in which statics in other files are
// set up.
std::vector<ParticleEffect*>& List() {
    static std::vector<ParticleEffect*> list;
    return list;
}
}  // namespace

// Returns the live list, so enabling or disabling an effect while looping over it invalidates the
// iterators.
const std::vector<ParticleEffect*>& ParticleEffect::Enabled() {
    return List();
}

// Without a transform or an object, the system keeps its last position or layer.
void ParticleEffect::Follow() {
    if (transform()) _system.SetPosition(transform()->position());
    if (gameObject()) _system.Layer = gameObject()->layer();
}

void ParticleEffect::Play() {
    Follow();
    _system.Play();
}

void ParticleEffect::Emit(int count) {
    Follow();
    _system.Emit(count);
}

void ParticleEffect::Awake() {
    // The system starts emitting; an effect that waits for Play must not.
    if (!playOnAwake) _system.Stop();
}

void ParticleEffect::OnEnable() {
    List().push_back(this);
    // Start afresh where the object is now, not along a path from where it was disabled.
    Follow();
    // Clear makes the current position the start of the next path, so it must come after Follow;
    // the other way round, the next step would spread particles from the old place.
    _system.Clear();
    if (playOnAwake) _system.Play();
}

void ParticleEffect::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _system.Stop();
    _system.Clear();
}

void ParticleEffect::Update() {
    // Moving first lets this step's new particles fill the path up to where the object is now.
    Follow();
    _system.Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleEffect::RegisterType(TypeRegistry& registry) {
    registry.Class<ParticleSystem>("Engine.ParticleSystem")
        .Field("emissionRate", &ParticleSystem::EmissionRate)
        .Field("lifetime", &ParticleSystem::Lifetime)
        .Field("startSpeed", &ParticleSystem::StartSpeed)
        .Field("startSize", &ParticleSystem::StartSize)
        .Field("endSize", &ParticleSystem::EndSize)
        .Field("startColor", &ParticleSystem::StartColor)
        .Field("endColor", &ParticleSystem::EndColor)
        .Field("gravity", &ParticleSystem::Gravity)
        .Field("direction", &ParticleSystem::Direction)
        .Field("spreadAngle", &ParticleSystem::SpreadAngle)
        .Field("maxParticles", &ParticleSystem::MaxParticles)
        .Field("burst", &ParticleSystem::Burst)
        .Field("duration", &ParticleSystem::Duration);
    auto type = registry.Class<ParticleEffect>("Engine.ParticleEffect")
                    .Component()
                    .Field("playOnAwake", &ParticleEffect::playOnAwake)
                    .Field("useUnscaledTime", &ParticleEffect::useUnscaledTime)
                    .Field("system", &ParticleEffect::_system);
    type.AddableComponent();
}

}  // namespace Engine
