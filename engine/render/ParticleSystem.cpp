/*
 * Simulates particles on the CPU with a seeded random generator. Play and Emit spawn at the
 * emitter's position at once, while Simulate ages and moves the live particles, drops the expired
 * ones and then adds those due by the emission rate. The position at the end of the last step is
 * kept, so new particles can be spread along the way travelled since.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

ParticleSystem::ParticleSystem(uint32_t seed) : _random(seed) {}

void ParticleSystem::SetPosition(const glm::vec3& position) {
    _position = position;
    if (!_placed) _lastPosition = position;  // the first placement is not a move
    _placed = true;
}

void ParticleSystem::Play() {
    _emitting = true;
    _emittingFor = 0.0f;
    Emit(Burst);
}

void ParticleSystem::Clear() {
    _particles.clear();
    _emitCarry = 0.0f;
    _lastPosition = _position;
}

// Does nothing once MaxParticles are alive. The cosine, not the angle, is drawn evenly, which
// spreads directions evenly over the cone: at 90 degrees it runs from 0 to 1.
void ParticleSystem::Spawn(const glm::vec3& at) {
    if (_particles.size() >= MaxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A direction inside the cone around Direction.
    const glm::vec3 axis = glm::length(Direction) > 0 ? glm::normalize(Direction) : glm::vec3(0, 1, 0);
    // Near the vertical the cross product with the y axis shrinks towards zero, so a fixed side is
    // used.
    const glm::vec3 side =
        std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    const glm::vec3 up = glm::cross(side, axis);
    const float spread = glm::radians(std::clamp(SpreadAngle, 0.0f, 180.0f));
    const float cosTheta = 1.0f - unit(_random) * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = unit(_random) * 2.0f * glm::pi<float>();
    const glm::vec3 dir = axis * cosTheta + (side * std::cos(phi) + up * std::sin(phi)) * sinTheta;

    Particle p;
    p.Position = at;
    p.Velocity = dir * StartSpeed;
    // Simulate divides by this, so it must not be zero.
    p.Lifetime = std::max(Lifetime, 1e-4f);
    p.Size = StartSize;
    p.Color = StartColor;
    _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(_position);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    for (auto& p : _particles) {
        p.Age += deltaTime;
        p.Velocity += Gravity * deltaTime;
        p.Position += p.Velocity * deltaTime;
        const float t = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
        p.Size = StartSize + (EndSize - StartSize) * t;
        p.Color = StartColor + (EndColor - StartColor) * t;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (_emitting && EmissionRate > 0.0f) {
        // The fraction carries over: at 10 per second and 0.016 s steps it grows by 0.16, so the
        // first particle comes at the seventh step (1.12) and 0.12 stays.
        _emitCarry += EmissionRate * deltaTime;
        const int count = static_cast<int>(_emitCarry);
        _emitCarry -= count;
        for (int i = 0; i < count; ++i) {
            // Spread along the emitter's path so a fast mover leaves an even trail.
            const float along = (i + 1.0f) / count;
            Spawn(_lastPosition + (_position - _lastPosition) * along);
        }
    }
    _lastPosition = _position;
    // The time only counts when Duration is set, and the step that reaches it has already emitted.
    if (_emitting && Duration > 0.0f && (_emittingFor += deltaTime) >= Duration) _emitting = false;
}

}  // namespace Engine
