/*
 * Schedules the game's local notifications when the player leaves and cancels them on return.
 * Entries collect in `notifs`; SendLocalNotifications lets the registered close actions add more,
 * sorts the list, hands the entries not yet overdue to the platform and drops those the actions
 * added. OnCreate runs first and reports the launching notification. Start then clears old actions
 * and schedules and listens for the permission answer, which goes to listeners and analytics and
 * is remembered in the local store.
 */
#include "meta/notifications/LocalNotificationHandler.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shell/ShellLog.h"
#include "platform/LocalNotifications.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Notifications {

using Dates::DateTime;
using Dates::TimeSpan;
using Platform::LocalNotifications;

namespace {

// Fixed lengths in seconds, with a year of 365 days; a value outside the enumeration counts as
// seconds.
std::int64_t UnitSeconds(LOCALNOTIFICATION_UNIT unit) {
    switch (unit) {
        case LOCALNOTIFICATION_UNIT::Seconds:
            return 1;
        case LOCALNOTIFICATION_UNIT::Minutes:
            return 60;
        case LOCALNOTIFICATION_UNIT::Hours:
            return 3600;
        case LOCALNOTIFICATION_UNIT::Days:
            return 86400;
        case LOCALNOTIFICATION_UNIT::Months:
            return 2'592'000;  // 30 days
        case LOCALNOTIFICATION_UNIT::Years:
            return 365LL * 86400;
    }
    return 1;
}

// The same time of day `months` calendar months on; the day is kept within the target month.
DateTime AddMonths(DateTime date, std::int64_t months) {
    // Months are counted from year 0 so that the year carries by itself: 31 January 2024 plus 1
    // gives 2024 * 12 + 0 + 1 = 24289, hence year 2024 and month 24289 % 12 + 1 = 2, and the day
    // drops from 31 to 29.
    const std::int64_t index = static_cast<std::int64_t>(date.Year()) * 12 + (date.Month() - 1) + months;
    const int year = static_cast<int>(std::clamp<std::int64_t>(index / 12, 1, 9999));
    const int month = static_cast<int>(index % 12) + 1;
    const int day = std::min(date.Day(), DateTime::DaysInMonth(year, month));
    const TimeSpan timeOfDay = date - date.Date();
    auto start = DateTime::FromParts(year, month, day, 0, 0, 0, 0, date.Kind());
    return start ? *start + timeOfDay : date;
}

// Takes one whole decimal integer, with spaces or tabs around it: " +5 " gives 5, while "5a" or a
// number too large for int gives nothing.
std::optional<int> ParseInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Services::ServicesManager* Registry() {
    return Services::ServicesManager::Instance();
}

DataCacheNS::DataCacheLocal* Store() {
    auto* registry = Registry();
    return registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
}

}  // namespace

void LocalNotificationHandler::OnCreate() {
    SceneSingleton::OnCreate();
    Validate();
    Init();
}

void LocalNotificationHandler::Validate() {
    delayBeforeAskingForNotifications = std::max(0.0f, delayBeforeAskingForNotifications);
    if (notifTitle.empty()) notifTitle = Engine::Application::productName();
}

void LocalNotificationHandler::Start() {
    // Actions registered before Start are dropped here, so callers must register after it.
    actions = {};
    cancelAllLocalNotifications();
    isInit = true;
    // The listener can outlive this object, so it holds a Ref and tests it on each answer instead
    // of using a bare `this`.
    Engine::Ref<LocalNotificationHandler> self(this);
    LocalNotifications::SetPermissionListener([self](const std::string& answer) {
        if (self) self->_OnNotificationsSettingsChanged(answer);
    });
}

void LocalNotificationHandler::OnDestroy() {
    // A duplicate destroyed while another instance is live must leave the listener alone, since it
    // belongs to that instance.
    if (_instance.Get() == this || !_instance) LocalNotifications::SetPermissionListener(nullptr);
    SceneSingleton::OnDestroy();
}

// One departure can bring both a focus loss and a pause. The second send then replaces the first
// one's schedule, because each send starts by cancelling.
void LocalNotificationHandler::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        cancelAllLocalNotifications();
    } else {
        SendLocalNotifications();
    }
}

void LocalNotificationHandler::OnApplicationPause(bool paused) {
    if (paused) {
        SendLocalNotifications();
    } else {
        cancelAllLocalNotifications();
    }
}

void LocalNotificationHandler::OnApplicationQuit() {
    SendLocalNotifications();
    SceneSingleton::OnApplicationQuit();
}

Services::ServiceStatus LocalNotificationHandler::Init() {
    isInit = false;
    // Raised even when no notification opened the app, then with an empty string. OnCreate calls
    // Init, so listeners added later in code miss that call.
    OnAppLaunchedFromNotification.Invoke(
        LocalNotifications::LaunchedFromNotification().value_or(std::string()));
    return Services::ServiceStatus::SUCCESS;
}

void LocalNotificationHandler::AddNotification(Notif notification) {
    // Overrides the caller's value: the flag is true only while close actions run, and it decides
    // whether the entry is dropped after the send or kept for the next one.
    notification.isRuntimeNotif = isAdingRuntime;
    notifs.push_back(std::move(notification));
}

void LocalNotificationHandler::AddNotification(std::int32_t duration, LOCALNOTIFICATION_UNIT unit,
                                               std::string message, std::string callbackData) {
    notifs.emplace_back(duration, unit, std::move(message), std::move(callbackData), isAdingRuntime);
}

void LocalNotificationHandler::AddNotification(DateTime date, std::string message, std::string callbackData) {
    notifs.emplace_back(date, std::move(message), std::move(callbackData), isAdingRuntime);
}

void LocalNotificationHandler::cancelAllLocalNotifications() {
    LocalNotifications::CancelAll();
}

void LocalNotificationHandler::ExecuteOnApplicationClose(std::function<void()> action) {
    if (action) actions.push_back(std::move(action));
}

void LocalNotificationHandler::SendLocalNotifications() {
    cancelAllLocalNotifications();
    // The cancel comes first, so switching notifications off also clears those already scheduled;
    // the actions don't run then.
    if (!AreNotificationsEnabled) return;

    isAdingRuntime = true;
    // Iterates over a copy, as an action may call ExecuteOnApplicationClose, whose push_back could
    // invalidate iterators of `actions`. An action added this way first runs at the next send.
    for (const auto& action : std::vector<std::function<void()>>(actions)) action();
    isAdingRuntime = false;

    std::stable_sort(notifs.begin(), notifs.end(),
                     [](const Notif& a, const Notif& b) { return GetDate(&a) < GetDate(&b); });

    std::uniform_int_distribution<int> ids(0, 2147483646);
    std::unordered_set<int> used;
    const DateTime now = DeviceNow();
    for (std::size_t i = 0; i < notifs.size(); ++i) {
        const Notif& n = notifs[i];
        // A fixed entry waits until its date, a relative one for its duration: 2 Hours gives 7200
        // s * 1000 = 7200000 ms.
        const std::int64_t delay = n.fixedDate
                                       ? static_cast<std::int64_t>((n.date - now).TotalMilliseconds())
                                       : static_cast<std::int64_t>(GetDelay(static_cast<int>(i)) * 1000.0);
        if (delay < 0) continue;  // already due
        // Draws until the id is new in this batch, so two notifications don't share one; ids of
        // earlier batches no longer matter after the cancel.
        int id = ids(_random);
        while (!used.insert(id).second) id = ids(_random);
        LocalNotifications::Notification scheduled;
        scheduled.id = id;
        scheduled.delayMilliseconds = delay;
        scheduled.title = notifTitle;
        scheduled.message = n.message;
        scheduled.sound = n.sound;
        scheduled.vibrate = n.vibrate;
        scheduled.light = n.light;
        scheduled.smallIcon = n.smallIcon;
        scheduled.smallIconColor = n.color;
        scheduled.largeIcon = LargeIcon;
        scheduled.multiline = n.Multiline;
        scheduled.callbackData = n.callbackData.empty() ? DefaultCallbackData : n.callbackData;
        scheduled.importance = n.importance;
        scheduled.lightColor = n.lightColor;
        LocalNotifications::Schedule(std::move(scheduled));
    }
    // The close actions run again at the next send and add their entries anew, so keeping these
    // would double them.
    std::erase_if(notifs, [](const Notif& n) { return n.isRuntimeNotif; });
}

double LocalNotificationHandler::GetDelay(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= notifs.size()) return 0.0;
    const Notif& n = notifs[static_cast<std::size_t>(index)];
    // Multiplied in 64 bits: 100 Years is 3153600000 s, more than a 32-bit int holds.
    return static_cast<double>(static_cast<std::int64_t>(n.duration) * UnitSeconds(n.timeUnit));
}

// Gives the due date used for sorting. Null gives the present, and a fixed date is returned as it
// is; months and years follow the calendar, so 2 Years is 24 months on.
DateTime LocalNotificationHandler::GetDate(const Notif* n) {
    const DateTime now = DeviceNow();
    if (!n) return now;
    if (n->fixedDate) return n->date;
    const std::int64_t d = n->duration;
    switch (n->timeUnit) {
        case LOCALNOTIFICATION_UNIT::Months:
            return AddMonths(now, d);
        case LOCALNOTIFICATION_UNIT::Years:
            return AddMonths(now, d * 12);
        default:
            return now + TimeSpan::FromTicks(d * UnitSeconds(n->timeUnit) * TimeSpan::TicksPerSecond);
    }
}

DateTime LocalNotificationHandler::DeviceNow() {
    return DateTime::FromSystemClock(Engine::Time::UtcNow()).ToLocalTime();
}

void LocalNotificationHandler::_OnNotificationsSettingsChanged(std::string data) {
    DataCacheNS::DataCacheLocal* store = Store();
    // Once a real answer is stored, later ones are ignored. Without a store nothing is remembered
    // and each answer is handled.
    if (store && store->GetBool(NotificationSettingsStatusChangedKey, false)) return;

    const std::optional<int> value = ParseInteger(data);
    // -1 counts as an error, like unreadable text: "1" means accepted and "0" refused, while "-1"
    // and "abc" are sent as "Error" and skip the listeners.
    const bool real = value && *value != -1;
    if (real) {
        Shell::ShellLog::Log(
            Shell::LogSource::Notifications,
            std::string("User ") + (*value != 0 ? "accepted" : "refused") + " Notifications");
        OnNotificationsSettingsChanged.Invoke(*value != 0);
    }
    if (auto* registry = Registry()) {
        if (auto* analytics = Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry, true)) {
            const std::string status = !real ? "Error" : *value == 0 ? "denied" : "accepted";
            const Ports::IAnalyticsHub::ParamDict parameters{{"status", status}};
            analytics->SendEvent("notification consent", 1, &parameters);
        }
    }
    // An unreadable answer leaves room for a real one later.
    if (real && store) store->SetBool(NotificationSettingsStatusChangedKey, true);
}

void LocalNotificationHandler::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<LocalNotificationHandler>()) return;
    // Registered first, as the `notifs` field below holds Notif entries.
    Notif::RegisterType(registry);
    using H = LocalNotificationHandler;
    registry.Class<H>("Zarvex.Notifications.LocalNotificationHandler")
        .Component()
        .Field("AreNotificationsEnabled", &H::AreNotificationsEnabled)
        .Field("autoAskNotifications", &H::autoAskNotifications)
        .Field("delayBeforeAskingForNotifications", &H::delayBeforeAskingForNotifications)
        .Field("notifTitle", &H::notifTitle)
        .Field("addBadgeCount", &H::addBadgeCount)
        .Field("OnNotificationsSettingsChanged", &H::OnNotificationsSettingsChanged)
        .Field("OnAppLaunchedFromNotification", &H::OnAppLaunchedFromNotification)
        .Field("notifs", &H::notifs)
        .Method("SendLocalNotifications", &H::SendLocalNotifications)
        .Method("cancelAllLocalNotifications", &H::cancelAllLocalNotifications)
        .Method("_OnNotificationsSettingsChanged", &H::_OnNotificationsSettingsChanged)
        .AddableComponent();
}

}  // namespace Zarvex::Notifications
