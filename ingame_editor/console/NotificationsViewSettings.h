/*
 * Holds the colour, switches and display times that a notification is shown with.
 */
#pragma once
#include "engine/ui/Color.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor::Console {

// The look of one log type's notifications; times in milliseconds.
struct NotificationsViewSettings {
    // Written out because the constructor below would otherwise suppress it; it gives white, both
    // switches off and no display time.
    NotificationsViewSettings() = default;
    NotificationsViewSettings(Engine::Color color, bool enabledOnDevice, bool enabledOnEditor,
                              float messageOnScreenTime, float vignetteOnScreenTime)
        : color(color),
          enabledOnDevice(enabledOnDevice),
          enabledOnEditor(enabledOnEditor),
          messageOnScreenTime(messageOnScreenTime),
          vignetteOnScreenTime(vignetteOnScreenTime) {}

    Engine::Color color = Engine::Colors::White;
    bool enabledOnDevice = false;
    bool enabledOnEditor = false;
    // Zero or less sends the toast straight back to the pool, unseen.
    float messageOnScreenTime = 0.0f;
    // Zero or less means no flash; 1000 fades over one second.
    float vignetteOnScreenTime = 0.0f;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::IngameEditor::Console
