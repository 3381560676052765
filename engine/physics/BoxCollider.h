#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center`, in the object's local space.
class BoxCollider : public Collider {
public:
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& value);
    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& value);

    static void RegisterType(TypeRegistry& registry);

protected:
    WorldShape ComputeShape(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Engine
