#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Game {

// Keeps its scene object across scene loads from the moment it is created: the first scene puts
// it on the service registry's object, whose services every later scene uses.
class PersistentObject : public Engine::Component {
public:
    void Awake() override;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Game
