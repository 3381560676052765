/*
 * Builds a notification in one of two kinds, relative or dated, and describes the type to the
 * reflection registry. Each constructor settles the kind through fixedDate and leaves the other
 * kind's fields at their defaults from the header.
 */
#include "meta/notifications/Notif.h"

#include <utility>

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Notifications {

Notif::Notif(std::int32_t duration_, LOCALNOTIFICATION_UNIT timeUnit_, std::string message_,
             std::string callbackData_, bool isRuntime)
    : fixedDate(false),
      isRuntimeNotif(isRuntime),
      duration(duration_),
      timeUnit(timeUnit_),
      message(std::move(message_)),
      callbackData(std::move(callbackData_)) {}

// duration stays 0 and timeUnit stays Seconds here, so the date alone carries the due time.
Notif::Notif(Dates::DateTime date_, std::string message_, std::string callbackData_, bool isRuntime)
    : fixedDate(true),
      date(date_),
      isRuntimeNotif(isRuntime),
      message(std::move(message_)),
      callbackData(std::move(callbackData_)) {}

void Notif::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<Notif>()) return;
    // The enum goes in before the class because the timeUnit field below has that type; the check
    // leaves an enum that is already registered as it is.
    if (!registry.Of<LOCALNOTIFICATION_UNIT>())
        registry.Enum<LOCALNOTIFICATION_UNIT>(
            "Zarvex.Notifications.LOCALNOTIFICATION_UNIT",
            {{"Seconds", 0}, {"Minutes", 1}, {"Hours", 2}, {"Days", 3}, {"Months", 4}, {"Years", 5}});
    using N = Notif;
    registry.Class<N>("Zarvex.Notifications.Notif")
        .Field("duration", &N::duration)
        .Field("timeUnit", &N::timeUnit)
        .Field("message", &N::message)
        .Field("callbackData", &N::callbackData)
        .Field("sound", &N::sound)
        .Field("vibrate", &N::vibrate)
        .Field("light", &N::light)
        .Field("color", &N::color)
        .Field("Multiline", &N::Multiline)
        .Field("lightColor", &N::lightColor);
}

}  // namespace Zarvex::Notifications
