#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Popups {

// How a popup takes part in the random draw: forced popups win it while they may show.
enum class PopupDisplayMode : std::int32_t { SemiRandom = 0, ForcedIfAvailable = 1 };

void RegisterPopupDisplayModeType(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Popups
