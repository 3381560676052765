#pragma once

namespace Engine {

// How Rigidbody::AddForce reads its vector (mass in kilograms, the step in seconds).
enum class ForceMode {
    Force = 0,           // newtons, spread over the next step
    Impulse = 1,         // newton-seconds, at once: velocity += f / mass
    VelocityChange = 2,  // metres per second, at once, whatever the mass
    Acceleration = 5,    // metres per second squared over the next step, whatever the mass
};

}  // namespace Engine
