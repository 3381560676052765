#pragma once
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "foundation/dates/DateTime.h"
#include "foundation/services/ServiceStatus.h"
#include "game/common/SceneSingleton.h"
#include "meta/notifications/LOCALNOTIFICATION_UNIT.h"
#include "meta/notifications/Notif.h"
#include "meta/notifications/NotificationCallBackEvent.h"
#include "meta/notifications/NotificationSettingsCallbackEvent.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Notifications {

// The app's local notifications: a list scheduled on the device each time the app goes to the
// background (focus lost, pause, quit) and cancelled when it comes back. Registered actions add
// the notifications of the moment at each send; those are dropped again after it. Main thread.
class LocalNotificationHandler : public Game::SceneSingleton<LocalNotificationHandler> {
public:
    static constexpr const char* NotificationSettingsStatusChangedKey =
        "NotificationSettingsStatusChangedKey";
    static constexpr const char* LargeIcon = "app_icon";
    static constexpr const char* DefaultCallbackData = "default";

    bool AreNotificationsEnabled = true;
    bool autoAskNotifications = true;
    float delayBeforeAskingForNotifications = 0.5f;
    std::string notifTitle;
    bool addBadgeCount = true;
    NotificationSettingsCallbackEvent OnNotificationsSettingsChanged;
    NotificationCallBackEvent OnAppLaunchedFromNotification;
    std::vector<Notif> notifs;
    std::vector<std::function<void()>> actions;
    bool isAdingRuntime = false;
    bool isInit = false;

    // Runs Init at creation, so the launch is reported once, before the start.
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Reports the notification that launched the app (empty data for a normal launch).
    Services::ServiceStatus Init();
    void ResetService() {}

    void AddNotification(Notif notification);
    void AddNotification(std::int32_t duration, LOCALNOTIFICATION_UNIT unit, std::string message,
                         std::string callbackData);
    void AddNotification(Dates::DateTime date, std::string message, std::string callbackData);
    void clearAllNotifications() { notifs.clear(); }
    void cancelAllLocalNotifications();
    void ExecuteOnApplicationClose(std::function<void()> action);
    void ResetAllActionsOnApplicationClose() { actions = {}; }

    void SendLocalNotifications();
    // Seconds until the relative notification at that index is due; 0 past the list.
    double GetDelay(int index) const;
    // When the notification is due, for the order of a send; now for none.
    static Dates::DateTime GetDate(const Notif* notification);
    // The device's local time.
    static Dates::DateTime DeviceNow();

    void askForNotifications() {}
    // The platform's permission answer as text; only the first real answer counts.
    void _OnNotificationsSettingsChanged(std::string data);

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void Validate();
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace Zarvex::Notifications
