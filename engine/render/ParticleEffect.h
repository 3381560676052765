#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

class TypeRegistry;

// A particle system on a scene object: it emits from the object's position, steps every
// frame (scaled time unless useUnscaledTime) and draws on the object's layer. Disabling the
// object stops it and clears its particles; enabling it again plays it when playOnAwake is set.
class ParticleEffect : public Component {
public:
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    ParticleSystem& system() { return _system; }
    const ParticleSystem& system() const { return _system; }

    void Play();
    void Stop() { _system.Stop(); }  // live particles play out
    void Clear() { _system.Clear(); }
    void Emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return _system.IsEmitting() || _system.ParticleCount() > 0; }
    bool isEmitting() const { return _system.IsEmitting(); }

    static const std::vector<ParticleEffect*>& Enabled();

    static void RegisterType(TypeRegistry& registry);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Follow();
    ParticleSystem _system;
};

}  // namespace Engine
