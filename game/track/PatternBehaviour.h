#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// The root of one track pattern: where the chasing opponents start on it and where the next
// pattern begins.
class PatternBehaviour : public Engine::Component {
public:
    glm::vec3 GetEndPointPosition() const;
    const std::vector<Engine::Ref<Engine::Transform>>& GetPlayerSpawnTransform() const {
        return _playersSpawnPosition;
    }
    // The origin when `index` names no spawn point.
    glm::vec3 GetPlayerSpawnByIndex(int index) const;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::vector<Engine::Ref<Engine::Transform>> _playersSpawnPosition;
    Engine::Ref<Engine::Transform> _endPoint;
};

}  // namespace Game
