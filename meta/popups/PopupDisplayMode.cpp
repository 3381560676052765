/*
 * Registers the display modes by name; the numbers must match the enum's values in the header.
 */
#include "meta/popups/PopupDisplayMode.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Popups {

void RegisterPopupDisplayModeType(Engine::TypeRegistry& registry) {
    if (registry.Of<PopupDisplayMode>()) return;
    registry.Enum<PopupDisplayMode>("Zarvex.Popups.PopupDisplayMode",
                                    {{"SemiRandom", 0}, {"ForcedIfAvailable", 1}});
}

}  // namespace Zarvex::Popups
