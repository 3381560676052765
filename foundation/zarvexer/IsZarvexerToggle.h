#pragma once
#include "engine/core/Component.h"

namespace Zarvex::IsZarvexer {

// Hides staff-only scene objects: deactivates its own object when created.
class IsZarvexerToggle : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Zarvex::IsZarvexer
