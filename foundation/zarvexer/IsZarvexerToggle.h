#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IsZarvexer {

// Hides staff-only scene objects: deactivates its own object when created.
class IsZarvexerToggle : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    void Awake() override;
};

}  // namespace Zarvex::IsZarvexer
