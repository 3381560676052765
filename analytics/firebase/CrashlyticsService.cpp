/*
 * Waits for the dependency check that another service runs and, if it ends ready, has Crashlytics
 * report uncaught exceptions as fatal. AsyncInit starts Initialize in the background; Initialize
 * awaits WaitToBeReady, which polls the initializer's status, yielding between reads. The
 * initializer's own AsyncInit has to run first, because a status still at UNKNOWN ends the wait as
 * a failure.
 */
#include "analytics/firebase/CrashlyticsService.h"

#include <stdexcept>

#include "analytics/firebase/FirebaseInitializerService.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/firebase/FirebaseCrashlytics.h"

namespace Zarvex::Analytics {

void CrashlyticsService::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CrashlyticsService>()) return;
    registry.Class<CrashlyticsService>("Zarvex.Analytics.CrashlyticsService")
        .Implements<Services::IService>()
        .Implements<Services::IServiceAwaited>()
        .Implements<Services::IServiceWithDependencies>();
}

std::vector<Services::ServiceType> CrashlyticsService::GetDependencyClasses() {
    return {Services::ServiceType::Of<FirebaseInitializerService>()};
}

Services::ServiceStatus CrashlyticsService::Init() {
    throw std::logic_error("CrashlyticsService.Init is not implemented: it starts through AsyncInit.");
}

Engine::Task<Services::ServiceStatus> CrashlyticsService::AsyncInit() {
    // SUCCESS only says that the wait has been handed to the background; IsInitialized tells
    // whether reporting was really turned on.
    Tasks::TasksExtensions::HandleBackgroundException(Initialize());
    return Engine::Tasks::FromResult(Services::ServiceStatus::SUCCESS);
}

Engine::Task<> CrashlyticsService::Initialize() {
    if (_initialized) co_return;
    if (_editorMode) {
        Platform::FirebaseCrashlytics::SetReportUncaughtExceptionsAsFatal(true);
        _initialized = true;
        co_return;
    }
    // The coroutine may resume after the service is destroyed. The weak pointer lets it find that
    // out before it writes to a member.
    std::weak_ptr<int> alive = _alive;
    bool ready = false;
    try {
        ready = co_await WaitToBeReady();
    } catch (const Engine::OperationCanceledException&) {
        co_return;  // the run ended first
    }
    // A wait that ends without READY leaves _initialized false, so a later AsyncInit goes through
    // the wait again instead of returning early.
    if (alive.expired() || !ready) co_return;
    Platform::FirebaseCrashlytics::SetReportUncaughtExceptionsAsFatal(true);
    _initialized = true;
}

Engine::Task<bool> CrashlyticsService::WaitToBeReady() {
    std::weak_ptr<int> alive = _alive;
    auto* registry = Services::ServicesManager::Instance();
    auto* initializer = registry ? registry->GetService<FirebaseInitializerService>(true) : nullptr;
    if (!initializer) {
        Logging::ZarLog::Error(LOG_EMITTER_ID, "Failed to initialize Firebase because the status is '" +
                                                   std::string(FirebaseInitializerService::StatusName(
                                                       FirebaseInitializerService::FirebaseStatus::UNKNOWN)) +
                                                   "'");
        co_return false;
    }
    while (initializer->Status() == FirebaseInitializerService::FirebaseStatus::CHECKING_DEPENDENCIES) {
        // Giving up the thread lets the check finish. After resuming, the raw initializer pointer
        // is read again only if this service still exists and the same registry is still in place.
        co_await Engine::Tasks::Yield();
        // The registry and its services go with the run.
        if (alive.expired() || Services::ServicesManager::Instance() != registry) co_return false;
    }
    auto status = initializer->Status();
    // UNKNOWN and DEPENDENCIES_CHECK_FAILED both fall through to the error, which names the status
    // that was found.
    if (status == FirebaseInitializerService::FirebaseStatus::READY) co_return true;
    Logging::ZarLog::Error(LOG_EMITTER_ID, "Failed to initialize Firebase because the status is '" +
                                               std::string(FirebaseInitializerService::StatusName(status)) +
                                               "'");
    co_return false;
}

}  // namespace Zarvex::Analytics
