#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// A zipline: the cable's points in riding order (0 the near end, 1 the far end).
class TyrolienneBehaviour : public Engine::Component {
public:
    const std::vector<Engine::Ref<Engine::Transform>>& GetTransfs() const { return _transforms; }
    void SetTransfs(std::vector<Engine::Ref<Engine::Transform>> transforms) {
        _transforms = std::move(transforms);
    }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::vector<Engine::Ref<Engine::Transform>> _transforms;
};

}  // namespace Game
