#include "foundation/zarvexer/IsZarvexerToggle.h"

#include "engine/core/GameObject.h"

namespace Zarvex::IsZarvexer {

void IsZarvexerToggle::Awake() {
    gameObject()->SetActive(false);
}

}  // namespace Zarvex::IsZarvexer
