#pragma once
#include "meta/notifications/ArgumentEvent.h"

namespace Zarvex::Notifications {

// A scene event with one bool: the player's answer to the notification permission.
class NotificationSettingsCallbackEvent : public ArgumentEvent<bool> {};

}  // namespace Zarvex::Notifications

template <>
struct Engine::ValueTraits<Zarvex::Notifications::NotificationSettingsCallbackEvent>
    : Zarvex::Notifications::ArgumentEventTraits<Zarvex::Notifications::NotificationSettingsCallbackEvent> {};
