#pragma once
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace Engine {

class Rigidbody;
class TypeRegistry;

// A shape in the physics world while it is enabled on an active object. A trigger pushes
// nothing and reports overlaps; a solid one stops dynamic bodies. Its world shape follows the
// transform chain (rotation, and mirroring by a negative scale); sizes use the absolute scale.
// Change the shape through the setters of the subclasses, so the world sees it at once.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The body it moves with: the nearest enabled Rigidbody on its object or above; null for a
    // static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeRegistry& registry);

protected:
    friend class PhysicsWorld;

    // The shape under the world matrix `localToWorld`.
    virtual WorldShape ComputeShape(const glm::mat4& localToWorld) const = 0;
    // Subclasses call it when a shape value changes.
    void ShapeChanged();

private:
    void* _entry = nullptr;  // the world's record while registered
};

}  // namespace Engine
