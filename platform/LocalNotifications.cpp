/*
 * Keeps scheduled notifications, launch data, the permission answer and its listener in one
 * process-wide state. Most methods just read or write it; the two permission setters also call
 * ReportAnswerLater, which posts a report once both an answer and a listener are present. Their
 * order therefore does not matter.
 */
#include "platform/LocalNotifications.h"

#include <memory>
#include <utility>

#include "engine/core/MainThread.h"

namespace Platform {
namespace {

struct State {
    std::vector<LocalNotifications::Notification> scheduled;
    std::optional<std::string> launchData;
    std::optional<std::string> permissionAnswer;
    // Shared with the posted reports, so a listener replaced in between is never called.
    std::shared_ptr<std::function<void(const std::string&)>> listener;
};

State& Get() {
    static State state;
    return state;
}

void ReportAnswerLater() {
    State& state = Get();
    if (!state.permissionAnswer || !state.listener) return;
    // The weak pointer lets a report lapse when its listener has been replaced or reset before it
    // runs. The answer is copied now, so a later change does not alter a report already posted.
    std::weak_ptr<std::function<void(const std::string&)>> listener = state.listener;
    Engine::PostToMainThread([listener, answer = *state.permissionAnswer] {
        // Locking keeps the function alive during its own call, even if it sets another listener.
        if (auto alive = listener.lock())
            if (*alive) (*alive)(answer);
    });
}

}  // namespace

void LocalNotifications::Schedule(Notification notification) {
    // Ids are not compared: a second notification with the same id joins the first.
    Get().scheduled.push_back(std::move(notification));
}

void LocalNotifications::CancelAll() {
    Get().scheduled.clear();
}

std::vector<LocalNotifications::Notification> LocalNotifications::Scheduled() {
    return Get().scheduled;
}

std::optional<std::string> LocalNotifications::LaunchedFromNotification() {
    return Get().launchData;
}

void LocalNotifications::SetLaunchedFromNotification(std::optional<std::string> callbackData) {
    Get().launchData = std::move(callbackData);
}

void LocalNotifications::SetPermissionAnswer(std::optional<std::string> answer) {
    Get().permissionAnswer = std::move(answer);
    ReportAnswerLater();
}

void LocalNotifications::SetPermissionListener(std::function<void(const std::string&)> listener) {
    State& state = Get();
    // An empty function is stored as a null pointer, so that the null test in ReportAnswerLater
    // also covers it.
    state.listener =
        listener ? std::make_shared<std::function<void(const std::string&)>>(std::move(listener)) : nullptr;
    ReportAnswerLater();
}

void LocalNotifications::Reset() {
    State& state = Get();
    state.scheduled.clear();
    state.launchData.reset();
    state.permissionAnswer.reset();
    // Dropping the listener also silences reports still waiting in the queue.
    state.listener.reset();
}

}  // namespace Platform
