#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule around `center` along local axis `direction` (0 X, 1 Y, 2 Z): `height` end to end,
// caps included; a height below twice the radius (zero included) is a sphere.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    int direction() const { return _direction; }
    void SetDirection(int value);  // clamped to 0..2

    static void RegisterType(TypeRegistry& registry);

protected:
    WorldShape ComputeShape(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Engine
