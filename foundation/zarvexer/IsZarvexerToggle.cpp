#include "foundation/zarvexer/IsZarvexerToggle.h"

#include "engine/GameObject.h"

namespace Zarvex::IsZarvexer {

void IsZarvexerToggle::Awake() {
    gameObject()->SetActive(false);
}

}  // namespace Zarvex::IsZarvexer
