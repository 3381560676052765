/*
 * Switches its own object off on Awake, without asking ZarvexerChecker, and registers the class as
 * an addable component.
 */
#include "foundation/zarvexer/IsZarvexerToggle.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IsZarvexer {

void IsZarvexerToggle::Awake() {
    gameObject()->SetActive(false);
}

void IsZarvexerToggle::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IsZarvexerToggle>("Zarvex.IsZarvexer.IsZarvexerToggle").AddableComponent();
}

}  // namespace Zarvex::IsZarvexer
