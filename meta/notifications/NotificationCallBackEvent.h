#pragma once
#include <string>

#include "meta/notifications/ArgumentEvent.h"

namespace Zarvex::Notifications {

// A scene event with one text: the callback data of a notification.
class NotificationCallBackEvent : public ArgumentEvent<std::string> {};

}  // namespace Zarvex::Notifications

template <>
struct Engine::ValueTraits<Zarvex::Notifications::NotificationCallBackEvent>
    : Zarvex::Notifications::ArgumentEventTraits<Zarvex::Notifications::NotificationCallBackEvent> {};
