/*
 * Ties a collider's enabled time to its membership in the physics world: enabling registers it,
 * disabling removes it, and a shape change marks it for recomputing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

Rigidbody* Collider::attachedRigidbody() const {
    // Searches from its own object up to the root; a disabled body is passed over in favour of one
    // higher up.
    for (const GameObject* go = gameObject(); go; go = go->ParentObject())
        for (Rigidbody* rb : go->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Main().AddCollider(*this);
}
void Collider::OnDisable() {
    PhysicsWorld::Main().RemoveCollider(*this);
}
void Collider::ShapeChanged() {
    PhysicsWorld::Main().ColliderShapeChanged(*this);
}

void Collider::RegisterType(TypeRegistry& registry) {
    registry.Class<Collider>("Engine.Collider").Component().Field("isTrigger", &Collider::isTrigger);
}

}  // namespace Engine
