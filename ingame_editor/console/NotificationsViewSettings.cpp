/*
 * Registers the look of one log type's notifications, so that its colour, switches and times can
 * be reached by field name.
 */
#include "ingame_editor/console/NotificationsViewSettings.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor::Console {

void NotificationsViewSettings::RegisterType(Engine::TypeRegistry& registry) {
    // NotificationSettings also calls this from its own registration, so a repeated call on the
    // same registry has to end here.
    if (registry.Of<NotificationsViewSettings>()) return;
    registry.Class<NotificationsViewSettings>("Zarvex.IngameEditor.Console.NotificationsViewSettings")
        .Field("color", &NotificationsViewSettings::color)
        .Field("enabledOnDevice", &NotificationsViewSettings::enabledOnDevice)
        .Field("enabledOnEditor", &NotificationsViewSettings::enabledOnEditor)
        .Field("messageOnScreenTime", &NotificationsViewSettings::messageOnScreenTime)
        .Field("vignetteOnScreenTime", &NotificationsViewSettings::vignetteOnScreenTime);
}

}  // namespace Zarvex::IngameEditor::Console
