/*
 * Runs the start of one service and publishes its outcome through a completion source that others
 * can wait on. A start goes through the dependencies, then Init or AsyncInit, then a wait for the
 * answer that a time-out may cut short. Reports from these steps meet in OnServiceInitialized,
 * which accepts one while the status is IN_PROGRESS. Reset drops the source so that the entry can
 * start again.
 */
#include "foundation/services/ServiceWrapper.h"

#include <exception>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/Tasks.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceTimeoutOverride.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Services {
namespace {

using Engine::DescribeException;

// A service's own failure must not stop the pass: it is written on the exception channel.
void LogServiceException(const char* operation, const std::string& typeName, std::exception_ptr exception) {
    Engine::Debug::LogException("[ServicesManager] Service error: " + std::string(operation) +
                                " of service of type " + typeName +
                                " threw: " + DescribeException(exception));
}

// The start result, or the entry's status when the source was cancelled by a reset.
ServiceStatus ResultOf(const Engine::Task<ServiceStatus>& task, ServiceStatus fallback) {
    // A cancelled task has no result to read, so the current status stands in for it.
    return task.IsCompletedSuccessfully() ? task.Result() : fallback;
}

}  // namespace

ServiceWrapper::ServiceWrapper(const Engine::TypeInfo* serviceType, std::shared_ptr<IService> instance)
    : type(serviceType), _owned(std::move(instance)) {
    // The raw pointer mirrors the owned one, so Instance() serves both kinds of entry.
    _instance = _owned.get();
}

ServiceWrapper::ServiceWrapper(const Engine::TypeInfo* serviceType, IService* instance,
                               Engine::Component* component)
    : type(serviceType), _instance(instance), _component(component), _isComponent(true) {}

IService* ServiceWrapper::Instance() const {
    // The scene can destroy the component while _instance still holds its old address, so the Ref
    // decides whether that address may be used.
    if (_isComponent && !_component) return nullptr;
    return _instance;
}

Engine::Task<ServiceStatus> ServiceWrapper::GetInitTaskCompletionSource() {
    // A waiter may ask before the start has begun; the start then completes this same source, so
    // early and late waiters see one result.
    if (!_initTsc) _initTsc.emplace();
    return _initTsc->GetTask();
}

void ServiceWrapper::OnServiceInitialized(ServiceStatus reported) {
    // Late or repeated reports stop here. If the time-out has already set FAILURE, a SUCCESS
    // arriving afterwards changes nothing.
    if (status != ServiceStatus::IN_PROGRESS) return;
    status = reported;
    // CancelPendingStart has already ended the source, so setting a result would fail and log a
    // misleading error.
    if (_startCancelled) return;
    if (!_initTsc || !_initTsc->TrySetResult(reported)) {
        Engine::Debug::LogError("Could not set result after initialization of the " +
                                ServicesManager::FullName(type));
    }
}

Engine::Task<ServiceStatus> ServiceWrapper::InitializeService(ServicesManager& registry, int timeoutSeconds) {
    // The coroutine holds its own entry, and through it an owned service, across each suspension.
    auto self = shared_from_this();
    // The registry is not kept alive by this coroutine; the Ref shows after a wait whether it
    // still exists.
    Engine::Ref<ServicesManager> live(&registry);
    const std::string name = ServicesManager::FullName(type);

    // A source alone does not prove a start, since a waiter may have created it; the status must
    // have moved too. A second caller joins the first start instead of calling Init again.
    if (_initTsc && status != ServiceStatus::NOT_STARTED) {
        Engine::Debug::LogWarning(
            "[ServicesManager] Service warning: Trying to initialize this service more than once : " + name);
        // Reset may drop the source during the wait, so the task is held separately.
        Engine::Task<ServiceStatus> existing = _initTsc->GetTask();
        try {
            co_await existing;
        } catch (const Engine::OperationCanceledException&) {
        }
        co_return ResultOf(existing, status);
    }

    // Must come before any step that can report, because OnServiceInitialized ignores reports in
    // every other status.
    status = ServiceStatus::IN_PROGRESS;
    Engine::Task<ServiceStatus> result = GetInitTaskCompletionSource();
    _closesCycle = false;

    std::exception_ptr failure;
    try {
        co_await registry.InitializeDependencies(self);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogServiceException("GetDependencyClasses", name, failure);
        OnServiceInitialized(ServiceStatus::FAILURE);
        co_return ResultOf(result, status);
    }
    // With the registry gone, the service is not started and the status is returned as it stands.
    if (!live) co_return status;
    // InitializeDependencies sets this flag on the entry whose dependency leads back into the
    // chain being started.
    if (_closesCycle) {
        OnServiceInitialized(ServiceStatus::FAILURE);
        co_return ResultOf(result, status);
    }

    // Read after the dependencies have run, as a component may have been destroyed in the
    // meantime.
    IService* service = Instance();
    if (!service) {
        Engine::Debug::LogError("[ServicesManager] Service error: The service of type " + name +
                                " has been destroyed.");
        OnServiceInitialized(ServiceStatus::FAILURE);
        co_return ResultOf(result, status);
    }

    // The awaited form is tested first, so a service that implements both interfaces is started
    // through AsyncInit. It runs in the background, which lets the time-out below apply to it.
    if (dynamic_cast<IServiceAwaited*>(service)) {
        Tasks::TasksExtensions::HandleBackgroundException(InitializeAwaitedService());
    } else {
        // Subscribing before Init catches an answer raised during that call. The id outlives
        // Reset, so a restart does not subscribe twice. The weak pointer avoids a cycle in which
        // the service's handler holds the entry that owns the service.
        if (auto* async = dynamic_cast<IServiceAsync*>(service); async && _onInitializedSubscription == 0) {
            std::weak_ptr<ServiceWrapper> weak = self;
            _onInitializedSubscription =
                async->SubscribeOnInitialized([weak](IService&, ServiceStatus reported) {
                    if (auto entry = weak.lock()) entry->OnServiceInitialized(reported);
                });
        }
        ServiceStatus answer = ServiceStatus::IN_PROGRESS;
        try {
            answer = service->Init();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            LogServiceException("Init", name, failure);
            OnServiceInitialized(ServiceStatus::FAILURE);
            co_return ResultOf(result, status);
        }
        // Any other answer, such as IN_PROGRESS, means the result is still to come and leads to
        // the wait below.
        if (answer == ServiceStatus::SUCCESS || answer == ServiceStatus::FAILURE) {
            OnServiceInitialized(answer);
            co_return ResultOf(result, status);
        }
    }

    // The service's own value replaces the caller's entirely: with 10 passed in and an override of
    // 30, the wait is 30 seconds.
    if (auto* timeoutOverride = dynamic_cast<IServiceTimeoutOverride*>(service)) {
        timeoutSeconds = timeoutOverride->InitTimeoutDelay();
    }
    if (!result.IsCompleted()) {
        if (timeoutSeconds < 0) {
            try {
                co_await result;
            } catch (const Engine::OperationCanceledException&) {
            }
        } else {
            Engine::CancellationTokenSource timerCancel;
            // Delay takes milliseconds, so 30 seconds becomes 30000.
            Engine::Task<> timer = Engine::Tasks::Delay(timeoutSeconds * 1000, timerCancel.Token());
            std::vector<Engine::TaskBase> racers;
            racers.push_back(result);
            racers.push_back(timer);
            Engine::TaskBase first = co_await Engine::Tasks::WhenAny(racers);
            // Stops the timer when the answer wins the race; it has no effect on a timer that has
            // already fired.
            timerCancel.Cancel();
            if (!live) co_return status;
            // The status is checked as well, because a report or a reset may have settled the
            // start by the time this code resumes.
            if (!(first == result) && status == ServiceStatus::IN_PROGRESS) {
                Engine::Debug::LogError(
                    "[ServicesManager] Service error: Init timed out for service of type " + name +
                    " after $" + std::to_string(timeoutSeconds) + " seconds.");
                OnServiceInitialized(ServiceStatus::FAILURE);
            }
        }
    }
    co_return ResultOf(result, status);
}

Engine::Task<> ServiceWrapper::InitializeAwaitedService() {
    auto self = shared_from_this();
    auto* awaited = dynamic_cast<IServiceAwaited*>(Instance());
    if (!awaited) co_return;
    const std::string name = ServicesManager::FullName(type);
    ServiceStatus reported = ServiceStatus::FAILURE;
    std::exception_ptr failure;
    try {
        reported = co_await awaited->AsyncInit();
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed start is reported at once rather than left to the time-out.
    if (failure) LogServiceException("AsyncInit", name, failure);
    // If the time-out or a reset came first, the status is no longer IN_PROGRESS and this report
    // is dropped.
    OnServiceInitialized(failure ? ServiceStatus::FAILURE : reported);
}

void ServiceWrapper::CancelPendingStart() {
    // The flag is set only if the source was still pending. Unlike Reset, this keeps the source
    // and the status and does not call the service.
    if (_initTsc && _initTsc->TrySetCanceled()) _startCancelled = true;
}

void ServiceWrapper::Reset() {
    if (_initTsc) {
        // Cancelling before dropping releases the present waiters; the next request then makes a
        // fresh source.
        _initTsc->TrySetCanceled();
        _initTsc.reset();
    }
    _startCancelled = false;
    // Set before ResetService, so a report raised inside that call is ignored.
    status = ServiceStatus::NOT_STARTED;
    if (IService* service = Instance()) {
        try {
            service->ResetService();
        } catch (...) {
            LogServiceException("ResetService", ServicesManager::FullName(type), std::current_exception());
        }
    }
}

}  // namespace Zarvex::Services
