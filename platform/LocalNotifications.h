#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Color.h"

namespace Platform {

// The device's local-notification facility. The desktop shows none, so this stand-in keeps the
// scheduled notifications in a list tests read; the notification the app was launched from comes
// from the program's command line, and the player's permission answer is a knob. Main thread.
class LocalNotifications {
public:
    enum class Icon : std::int32_t { Star = 0, Clock = 1, Bell = 2 };
    enum class Importance : std::int32_t { Default = 0, Low = 1, High = 2 };

    struct Notification {
        int id = 0;
        std::int64_t delayMilliseconds = 0;
        std::string title;
        std::string message;
        bool sound = true;
        bool vibrate = true;
        bool light = false;
        Icon smallIcon = Icon::Star;
        Engine::Color smallIconColor{0.0f, 0.0f, 0.0f, 1.0f};
        std::string largeIcon;
        bool multiline = true;
        std::string callbackData;
        Importance importance = Importance::Default;
        Engine::Color lightColor{1.0f, 0.0f, 0.0f, 1.0f};
    };

    static void Schedule(Notification notification);
    static void CancelAll();
    // What is scheduled now, in scheduling order.
    static std::vector<Notification> Scheduled();

    // The callback data of the notification that launched the app; none for a normal launch.
    static std::optional<std::string> LaunchedFromNotification();
    static void SetLaunchedFromNotification(std::optional<std::string> callbackData);

    // The player's answer to the permission request as the platform reports it ("1", "0", "-1"
    // ...); none while the player has not answered. Setting an answer reports it to the listener
    // at the next frame, and so does setting a listener while an answer is held.
    static void SetPermissionAnswer(std::optional<std::string> answer);
    static void SetPermissionListener(std::function<void(const std::string&)> listener);

    // Back to a fresh device: nothing scheduled, no launch data, no answer, no listener.
    static void Reset();
};

}  // namespace Platform
