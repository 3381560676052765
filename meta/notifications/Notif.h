/*
 * Holds the data of one local notification: when it is due, what it says and how it presents
 * itself. A default-made value is a relative notification with a zero delay.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Color.h"
#include "foundation/dates/DateTime.h"
#include "meta/notifications/LOCALNOTIFICATION_UNIT.h"
#include "platform/LocalNotifications.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Notifications {

// One local notification: due at a fixed local date, or after a delay in a unit.
struct Notif {
    // Tells which due time counts: date when true, duration in timeUnit when false, so 2 with
    // Hours means two hours from scheduling.
    bool fixedDate = false;
    Dates::DateTime date;
    bool isRuntimeNotif = false;
    std::int32_t duration = 0;
    LOCALNOTIFICATION_UNIT timeUnit = LOCALNOTIFICATION_UNIT::Seconds;
    std::string message;
    std::string callbackData;
    bool sound = true;
    bool vibrate = true;
    bool light = false;
    // Not among the fields RegisterType lists, and neither is importance, so both keep these
    // defaults unless code sets them.
    Platform::LocalNotifications::Icon smallIcon = Platform::LocalNotifications::Icon::Star;
    Engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    bool Multiline = true;
    Platform::LocalNotifications::Importance importance = Platform::LocalNotifications::Importance::Default;
    Engine::Color lightColor{1.0f, 0.0f, 0.0f, 1.0f};

    Notif() = default;
    Notif(std::int32_t duration, LOCALNOTIFICATION_UNIT timeUnit, std::string message,
          std::string callbackData, bool isRuntime);
    Notif(Dates::DateTime date, std::string message, std::string callbackData, bool isRuntime);

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Notifications
