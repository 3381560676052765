/*
 * Runs the Firebase dependency check in the background and keeps its outcome in one status field
 * that other services poll. AsyncInit starts CheckDependencies, which moves the status from
 * UNKNOWN to CHECKING_DEPENDENCIES and then to READY or DEPENDENCIES_CHECK_FAILED.
 */
#include "analytics/firebase/FirebaseInitializerService.h"

#include <stdexcept>

#include "engine/core/OperationCanceledException.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/firebase/FirebaseApp.h"

namespace Zarvex::Analytics {

void FirebaseInitializerService::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<FirebaseInitializerService>()) return;
    registry.Class<FirebaseInitializerService>("Zarvex.Analytics.FirebaseInitializerService")
        .Implements<Services::IService>()
        .Implements<Services::IServiceAwaited>();
}

const char* FirebaseInitializerService::StatusName(FirebaseStatus status) {
    switch (status) {
        case FirebaseStatus::CHECKING_DEPENDENCIES:
            return "CHECKING_DEPENDENCIES";
        case FirebaseStatus::READY:
            return "READY";
        case FirebaseStatus::DEPENDENCIES_CHECK_FAILED:
            return "DEPENDENCIES_CHECK_FAILED";
        // Covers UNKNOWN as well as a number outside the enum, so the result is never null.
        default:
            return "UNKNOWN";
    }
}

Services::ServiceStatus FirebaseInitializerService::Init() {
    throw std::logic_error(
        "FirebaseInitializerService.Init is not implemented: it starts through AsyncInit.");
}

Engine::Task<Services::ServiceStatus> FirebaseInitializerService::AsyncInit() {
    // Only UNKNOWN starts a check, so a second call neither runs two at once nor repeats a
    // finished one. ResetService leaves the status alone, so a failed check stays failed for the
    // life of this object.
    if (_firebaseStatus == FirebaseStatus::UNKNOWN) {
        if (_isEditor)
            _firebaseStatus = FirebaseStatus::READY;
        else
            Tasks::TasksExtensions::HandleBackgroundException(CheckDependencies());
    }
    return Engine::Tasks::FromResult(Services::ServiceStatus::SUCCESS);
}

Engine::Task<> FirebaseInitializerService::CheckDependencies() {
    std::weak_ptr<int> alive = _alive;
    // Set before the first await, so that a poller sees a check under way; CrashlyticsService
    // would take UNKNOWN for a failure.
    _firebaseStatus = FirebaseStatus::CHECKING_DEPENDENCIES;
    Platform::FirebaseDependencyStatus result;
    try {
        Engine::Task<Platform::FirebaseDependencyStatus> check =
            Platform::FirebaseApp::CheckAndFixDependenciesAsync();
        result = co_await check;
    } catch (const Engine::OperationCanceledException&) {
        // The status stays at CHECKING_DEPENDENCIES here, so pollers need a way of their own to
        // stop.
        co_return;  // the run ended first
    }
    // The service may have been destroyed during the await, and the lines below write to its
    // status.
    if (alive.expired()) co_return;
    if (result == Platform::FirebaseDependencyStatus::Available) {
        _firebaseStatus = FirebaseStatus::READY;
        co_return;
    }
    _firebaseStatus = FirebaseStatus::DEPENDENCIES_CHECK_FAILED;
    Logging::ZarLog::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           Platform::FirebaseDependencyStatusName(result));
}

}  // namespace Zarvex::Analytics
