#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

// CPU-simulated particles drawn as camera-facing quads. Particles live in world space,
// so moving the emitter leaves a trail behind it.
class ParticleSystem {
public:
    struct Particle {
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        float Age = 0.0f;
        float Lifetime = 1.0f;
        float Size = 1.0f;
        glm::vec4 Color{1.0f};
    };

    explicit ParticleSystem(uint32_t seed = 1);

    float EmissionRate = 10.0f;  // particles per second while emitting
    float Lifetime = 1.0f;       // seconds
    float StartSpeed = 1.0f;
    float StartSize = 0.2f;
    float EndSize = 0.2f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 Gravity{0.0f};
    glm::vec3 Direction{0.0f, 1.0f, 0.0f};
    float SpreadAngle = 25.0f;  // degrees around Direction
    size_t MaxParticles = 1000;
    // One-shot effects: particles emitted at once by Play, and the seconds Play emits for
    // (0: until Stop).
    int Burst = 0;
    float Duration = 0.0f;
    int Layer = 0;
    std::shared_ptr<Engine::Texture> Texture;  // null: plain squares

    // The emitter's world position; new particles are spread along the path since the last step.
    void SetPosition(const glm::vec3& position);
    glm::vec3 Position() const { return _position; }

    void Play();
    void Stop() { _emitting = false; }  // live particles play out
    bool IsEmitting() const { return _emitting; }
    void Clear();
    void Emit(int count);
    void Simulate(float deltaTime);

    const std::vector<Particle>& Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }

private:
    void Spawn(const glm::vec3& at);
    std::vector<Particle> _particles;
    std::mt19937 _random;
    glm::vec3 _position{0.0f};
    glm::vec3 _lastPosition{0.0f};
    float _emitCarry = 0.0f;
    float _emittingFor = 0.0f;
    bool _emitting = true;
    bool _placed = false;
};

}  // namespace Engine
