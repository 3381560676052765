/*
 * Registers the configured part of a popup entry. The popup reference is left out, as it is filled
 * at run time and not configured.
 */
#include "meta/popups/PopupConfig.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "meta/popups/Popup.h"

namespace Zarvex::Popups {

void PopupConfig::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PopupConfig>()) return;
    registry.Class<PopupConfig>("Zarvex.Popups.PopupConfig")
        .Field("id", &PopupConfig::id)
        .Field("template", &PopupConfig::template_);
}

}  // namespace Zarvex::Popups
