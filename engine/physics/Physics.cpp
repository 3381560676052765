/*
 * Forwards raycasts, layer pair settings and gravity to the main physics world, holding no state
 * of its own. Argument checks, such as the layer range and finite gravity, happen in PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask) {
    return PhysicsWorld::Main().Raycast(origin, direction, maxDistance, hit, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask) {
    // The world's raycast needs somewhere to write its hit; this overload drops it and keeps the
    // yes or no.
    RaycastHit unused;
    return PhysicsWorld::Main().Raycast(origin, direction, maxDistance, unused, layerMask);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Main().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Main().GetIgnoreLayerCollision(layer1, layer2);
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Main().gravity();
}
void Physics::SetGravity(const glm::vec3& value) {
    PhysicsWorld::Main().SetGravity(value);
}

}  // namespace Engine
