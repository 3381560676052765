#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"

namespace Engine {

// The physics world's queries and settings, for game code.
class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

    // The nearest collider (solid or trigger) on a layer of `layerMask` that the ray enters
    // within `maxDistance`. The direction need not be of unit length: it is normalised, and the
    // distances (maxDistance, hit.distance) count along the normalised direction, so a cast along
    // forward - up reaches maxDistance along that diagonal. A zero or non-finite direction hits
    // nothing. A ray starting inside a collider does not hit that one. Equal distances go to the
    // collider created first. `hit` is written only on a hit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, std::uint32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::uint32_t layerMask = DefaultRaycastLayers);

    // Colliders on these two layers neither push each other nor report trigger or collision
    // events; rays are not affected.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static glm::vec3 gravity();  // (0, -9.81, 0) unless set
    static void SetGravity(const glm::vec3& value);
};

}  // namespace Engine
