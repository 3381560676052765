/*
 * Adds the daily-race reminders to the handler's list and reports notification events to
 * analytics. Start finds the handler on the same object and starts a routine that waits until
 * handler and clock are ready, then hands over two actions. Each action works out its due times
 * afresh from the clock's live date and skips those already past.
 */
#include "meta/notifications/NotificationsController.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "game/clock/Clock.h"
#include "game/daily/DailyRaceController.h"
#include "meta/notifications/LocalNotificationHandler.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"

namespace Zarvex::Notifications {

using Dates::DateTime;
using Dates::TimeSpan;

namespace {

Ports::IAnalyticsHub* Analytics() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry, true) : nullptr;
}

// Without a daily race controller the race counts as closed, which drops the notices that depend
// on it.
bool CanRace() {
    const Game::DailyRaceController* daily = Game::DailyRaceController::Instance();
    return daily && daily->CanRace();
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void NotificationsController::Start() {
    _handler = GetComponent<LocalNotificationHandler>();
    Init();
}

// Each call starts a routine that registers both actions, so a second call would register them
// again.
void NotificationsController::Init() {
    StartRoutine(WaitAndRegister());
}

// Polls on the main thread, so the flags are read where they are written.
Engine::Routine NotificationsController::WaitAndRegister() {
    // While either side is not ready nothing is registered; the wait uses real time, so a changed
    // game time scale does not stretch it.
    while (!(_handler && _handler->isInit && Game::Clock::isInit))
        co_await Engine::WaitForSecondsRealtime{PollSeconds};
    // The actions stay in the handler's list, so they hold a Ref and test it before use instead of
    // relying on this component still being there.
    Engine::Ref<NotificationsController> self(this);
    _handler->ExecuteOnApplicationClose([self] {
        if (self) self->AddNewRaceNotif();
    });
    _handler->ExecuteOnApplicationClose([self] {
        if (self) self->AddNRaceEndsNotif();
    });
    _registered = true;
}

// Keeps the clock once found; a failed lookup is not kept, so the next call tries again.
Game::Clock* NotificationsController::GetClock() {
    if (!_clock)
        if (auto* registry = Services::ServicesManager::Instance())
            _clock = registry->GetService<Game::Clock>(true);
    return _clock;
}

void NotificationsController::AddNewRaceNotif() {
    Game::Clock* clock = GetClock();
    if (!clock || !_handler) return;
    const DateTime now = clock->GetLiveDate();
    const DateTime midnight = now + clock->GetRemainingDayTime();
    // Counts back from the coming midnight: at 15:00 nine hours remain, and midnight plus 9 hours
    // minus one day gives 09:00 today.
    const DateTime today = midnight + TimeSpan::FromHours(newRaceNotifTime) - TimeSpan::FromDays(1);
    // Today's notice needs an open race and a time still ahead; the notices for the next two days
    // do not ask whether today's race is open.
    if (CanRace() && today > now) _handler->AddNotification(today, newRaceText, newRaceId);
    for (int days = 1; days <= 2; ++days) {
        const DateTime next = today + TimeSpan::FromDays(days);
        if (next > now) _handler->AddNotification(next, newRaceText, newRaceId);
    }
}

void NotificationsController::AddNRaceEndsNotif() {
    Game::Clock* clock = GetClock();
    if (!clock || !_handler) return;
    const DateTime now = clock->GetLiveDate();
    const DateTime midnight = now + clock->GetRemainingDayTime();
    DateTime t = midnight - TimeSpan::FromHours(timeRaceEndsSoonDelay);
    const std::string message = ReplaceAll(raceEndsSoonText, "%%", std::to_string(timeRaceEndsSoonDelay));
    if (CanRace()) {
        // With the default 6 hours the warning falls at 18:00. At 20:00 with the race open it
        // moves to tomorrow, and the one below lands on the day after.
        if (t < now) t = t + TimeSpan::FromDays(1);
        if (t > now) _handler->AddNotification(t, message, raceEndsSoonId);
    }
    // With the race closed t has not moved, so this is tomorrow's 18:00 and the only warning
    // added.
    const DateTime next = t + TimeSpan::FromDays(1);
    if (next > now) _handler->AddNotification(next, message, raceEndsSoonId);
}

void NotificationsController::OnNotificationsSettingsChanged(bool enabled) {
    if (auto* analytics = Analytics()) analytics->SendEvent("notifications enabled", enabled ? 1.0f : 0.0f);
}

void NotificationsController::OnAppLaunchedFromNotif(std::string notifName) {
    // A normal launch reports empty data: that is no opening from a notification.
    if (notifName.empty()) return;
    if (auto* analytics = Analytics()) {
        const Ports::IAnalyticsHub::ParamDict parameters{{"name", notifName}};
        analytics->SendEvent("open from notif", 1, &parameters);
    }
}

void NotificationsController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<NotificationsController>()) return;
    using C = NotificationsController;
    registry.Class<C>("Zarvex.Notifications.NotificationsController")
        .Component()
        .Field("newRaceNotifTime", &C::newRaceNotifTime)
        .Field("timeRaceEndsSoonDelay", &C::timeRaceEndsSoonDelay)
        .Field("newRaceText", &C::newRaceText)
        .Field("raceEndsSoonText", &C::raceEndsSoonText)
        .Method("OnNotificationsSettingsChanged", &C::OnNotificationsSettingsChanged)
        .Method("OnAppLaunchedFromNotif", &C::OnAppLaunchedFromNotif)
        .AddableComponent();
}

}  // namespace Zarvex::Notifications
