#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/reflection/TypeInfo.h"
#include "foundation/services/IService.h"
#include "foundation/services/ServiceStatus.h"

namespace Zarvex::Services {

class ServicesManager;

// The registry's entry for one service.
class ServiceWrapper : public std::enable_shared_from_this<ServiceWrapper> {
public:
    // A plain service, owned by the entry.
    ServiceWrapper(const Engine::TypeInfo* type, std::shared_ptr<IService> instance);
    // A scene-component service, owned by its scene object; reads as none once destroyed.
    ServiceWrapper(const Engine::TypeInfo* type, IService* instance, Engine::Component* component);

    const Engine::TypeInfo* type;
    IService* Instance() const;
    ServiceStatus status = ServiceStatus::NOT_STARTED;

    // The task of the start result's completion source, made on first demand.
    Engine::Task<ServiceStatus> GetInitTaskCompletionSource();
    bool HasCompletionSource() const { return _initTsc.has_value(); }

    // Only the first report of a start counts.
    void OnServiceInitialized(ServiceStatus status);

    // The start of this entry; answers its first reported status.
    Engine::Task<ServiceStatus> InitializeService(ServicesManager& registry, int timeoutSeconds);
    Engine::Task<> InitializeAwaitedService();

    // Cancels and drops the completion source (so no waiter hangs), NOT_STARTED, then the
    // service's own ResetService.
    void Reset();

    // Ends a start still waiting for its answer as cancelled, so the wait (which holds this
    // entry and its service) finishes instead of keeping them alive for ever.
    void CancelPendingStart();

private:
    friend class ServicesManager;

    std::shared_ptr<IService> _owned;
    IService* _instance = nullptr;
    Engine::Ref<Engine::Component> _component;
    bool _isComponent = false;
    std::optional<Engine::TaskCompletionSource<ServiceStatus>> _initTsc;
    // Set when the registry's destruction ended the start: a late answer has nobody to tell.
    bool _startCancelled = false;
    int _onInitializedSubscription = 0;
    bool _closesCycle = false;
};

}  // namespace Zarvex::Services
