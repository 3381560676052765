#pragma once
#include "ingame_editor/console/NotificationsViewSettings.h"

namespace Zarvex::IngameEditor::Console {

// One notification look per log type, held by the editor's settings asset.
struct NotificationSettings {
    NotificationsViewSettings _exception{{1.0f, 0.0f, 1.0f, 1.0f}, true, true, 2000.0f, 1000.0f};
    NotificationsViewSettings _error{{1.0f, 0.0f, 0.0f, 1.0f}, true, true, 2000.0f, 1000.0f};
    NotificationsViewSettings _warning{{1.0f, 0.9215686f, 0.01568628f, 1.0f}, true, false, 2000.0f, 1000.0f};
    NotificationsViewSettings _assert{{0.0f, 1.0f, 1.0f, 1.0f}, false, false, 2000.0f, 1000.0f};
    NotificationsViewSettings _log{{1.0f, 1.0f, 1.0f, 1.0f}, false, false, 2000.0f, 1000.0f};
    NotificationsViewSettings _empty{{1.0f, 1.0f, 1.0f, 1.0f}, false, false, 0.0f, 0.0f};

    // The record of a log type; `_empty` outside the five levels.
    NotificationsViewSettings& GetSettings(int logType);

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::IngameEditor::Console
