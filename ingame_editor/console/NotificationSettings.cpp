/*
 * Maps a numeric log type to the colour, switches and times its notifications use, and registers
 * the records for reflection. An unlisted number gets a record with both switches off, so it
 * raises no notification.
 */
#include "ingame_editor/console/NotificationSettings.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor::Console {

// The cases follow the log type numbers, not the order of the fields: 0 is the error record, 4 the
// exception record. The result refers to the stored record, so a change made through it lasts.
NotificationsViewSettings& NotificationSettings::GetSettings(int logType) {
    switch (logType) {
        case 0:
            return _error;
        case 1:
            return _assert;
        case 2:
            return _warning;
        case 3:
            return _log;
        case 4:
            return _exception;
        default:
            return _empty;
    }
}

void NotificationSettings::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<NotificationSettings>()) return;
    NotificationsViewSettings::RegisterType(registry);
    registry.Class<NotificationSettings>("Zarvex.IngameEditor.Console.NotificationSettings")
        .Field("_exception", &NotificationSettings::_exception)
        .Field("_error", &NotificationSettings::_error)
        .Field("_warning", &NotificationSettings::_warning)
        .Field("_assert", &NotificationSettings::_assert)
        .Field("_log", &NotificationSettings::_log)
        .Field("_empty", &NotificationSettings::_empty);
}

}  // namespace Zarvex::IngameEditor::Console
