/*
 * Creates the services named in the settings, starts them one after another and answers lookups
 * and waits for them. Awake claims the shared instance and, as the settings allow, runs
 * InstantiateServices and then InitServices; called by hand, they need that same order. Each
 * service lives in a wrapper held both in a list, which gives the start order, and in a map by
 * type, which serves lookups. After a completed pass, ResetServices must run before InitServices
 * will start another. The instance pointer, progress and reset handlers are static state shared
 * across managers.
 */
#include "foundation/services/ServicesManager.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/Tasks.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Services {
namespace {

// Set by Awake and cleared by the manager that holds it, so it is null before the first Awake and
// after that manager's end.
ServicesManager* g_instance = nullptr;
float g_initProgress = 0.0f;

using ResetHandlers = std::vector<std::pair<int, std::function<void()>>>;
std::mutex g_resetLock;
// The published list is not modified in place. Adding or removing builds a new list and swaps the
// pointer, so a reset can walk its own snapshot without holding the lock.
std::shared_ptr<const ResetHandlers> g_onServicesReset = std::make_shared<const ResetHandlers>();
int g_nextResetId = 1;

// Fills the first {0} only: "Service {0} ready" with A.B gives "Service A.B ready". A pattern
// without {0} comes back unchanged, and {1} is left for the caller to fill.
std::string Format(std::string_view pattern, const std::string& name) {
    std::string line(pattern);
    auto at = line.find("{0}");
    if (at != std::string::npos) line.replace(at, 3, name);
    return line;
}

}  // namespace

ServicesManager::ServicesManager(std::shared_ptr<ServicesManagerSettings> settings,
                                 const Engine::TypeRegistry* registry)
    : _settings(std::move(settings)), _registry(registry ? registry : &Engine::TypeRegistry::Main()) {
    _services.reserve(32);
    _servicesByType.reserve(32);
}

ServicesManager::~ServicesManager() {
    // A duplicate manager that is being destroyed must not clear the pointer to the active one.
    if (g_instance == this) g_instance = nullptr;
}

ServicesManager* ServicesManager::Instance() {
    return g_instance;
}
float ServicesManager::InitProgress() {
    return g_initProgress;
}

// The returned id is what RemoveOnServicesReset needs, since std::function objects cannot be
// compared with each other.
int ServicesManager::AddOnServicesReset(std::function<void()> handler) {
    std::lock_guard<std::mutex> guard(g_resetLock);
    auto next = std::make_shared<ResetHandlers>(*g_onServicesReset);
    int id = g_nextResetId++;
    next->emplace_back(id, std::move(handler));
    g_onServicesReset = std::move(next);
    return id;
}

void ServicesManager::RemoveOnServicesReset(int id) {
    std::lock_guard<std::mutex> guard(g_resetLock);
    auto next = std::make_shared<ResetHandlers>(*g_onServicesReset);
    // An unknown id removes nothing. A reset that has already taken its snapshot still calls the
    // removed handler.
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    g_onServicesReset = std::move(next);
}

std::string ServicesManager::FullName(const Engine::TypeInfo* type) {
    return type ? type->Name() : std::string();
}

void ServicesManager::LogInfo(const std::string& line) const {
    // Silences progress lines unless logging is enabled; warnings and errors mostly go to Debug
    // directly and are not held back by this setting.
    if (_settings && _settings->enableLogs) Engine::Debug::Log(line);
}

void ServicesManager::Awake() {
    // A second manager removes itself and returns before it creates any service, leaving the first
    // one in charge.
    if (g_instance && g_instance != this) {
        Engine::Object::Destroy(this);
        return;
    }
    if (!_settings) {
        Engine::Debug::LogError(
            "No ServicesManagerSettings reference in _settings found in ServicesManager! Creating an empty "
            "one for this "
            "session...");
        _settings = std::make_shared<ServicesManagerSettings>();
    }
    // Published before the services are created, so their construction code can already reach the
    // manager.
    g_instance = this;
    // Starting on Awake depends on instantiating on Awake: with the first setting off, the second
    // has no effect.
    if (_settings->instantiateServicesOnAwake) {
        InstantiateServices();
        if (_settings->initializeServicesOnAwake)
            Tasks::TasksExtensions::HandleBackgroundException(InitServices());
    }
}

void ServicesManager::OnDestroy() {
    // A start that never got its answer (the consent service on a first install, say) is ended
    // here: its wait holds the entry, and the entry the service.
    _destroying = true;
    // The loop walks a copy, so it stays valid if cancelling an entry leads to a change in
    // _services.
    for (const auto& entry : std::vector<std::shared_ptr<ServiceWrapper>>(_services))
        entry->CancelPendingStart();
    // The orphan case is the duplicate that Awake destroyed, which was never published as the
    // instance.
    if (g_instance == this) {
        g_instance = nullptr;
        Engine::Debug::Log("[ServicesManager] ServicesManager.Instance has been destroyed");
    } else {
        Engine::Debug::LogWarning("[ServicesManager] Orphan instance has been destroyed");
    }
}

std::shared_ptr<ServiceWrapper> ServicesManager::GetServiceWrapper(const ServiceType& type) {
    // An empty map is reported as not ready rather than as an unknown type. This covers the time
    // before InstantiateServices and also a pass that created no entry.
    if (_servicesByType.empty()) {
        Engine::Debug::LogError("[ServicesManager] Failed to get service '" + type.name +
                                "' status, ServicesManager is not yet ready to provide services' statuses.");
        return nullptr;
    }
    if (type.info) {
        auto it = _servicesByType.find(type.info);
        if (it != _servicesByType.end()) return it->second;
    }
    // Reached both for a type without registration and for a registered type that has no entry.
    Engine::Debug::LogError("[ServicesManager] Type '" + type.name + "' is not a service.");
    if (_settings && _settings->enableLogs) {
        std::string list = "[ServicesManager] Available services are : ";
        for (const auto& entry : _services) list += "\n" + FullName(entry->type);
        Engine::Debug::LogError(list);
    }
    return nullptr;
}

// By default a service is handed out only after it has started with SUCCESS. Skipping the check
// returns it in any state, and a missing type then gives null without a log line.
IService* ServicesManager::GetService(const ServiceType& type, bool skipInitializedCheck) {
    if (!skipInitializedCheck) {
        auto entry = GetServiceWrapper(type);
        if (!entry || entry->status != ServiceStatus::SUCCESS) {
            Engine::Debug::LogError("[ServicesManager] Failed to get service '" + type.name +
                                    "', it's not initialized yet!");
            return nullptr;
        }
    }
    if (!type.info) return nullptr;
    auto it = _servicesByType.find(type.info);
    // This can still be null for a successful service whose scene component has since been
    // destroyed.
    return it == _servicesByType.end() ? nullptr : it->second->Instance();
}

ServiceStatus ServicesManager::GetServiceStatus(const ServiceType& type) {
    auto entry = GetServiceWrapper(type);
    // UNKNOWN here means there is no entry, which differs from NOT_STARTED for an entry still
    // waiting its turn.
    return entry ? entry->status : ServiceStatus::UNKNOWN;
}

// Hands out the entry's shared task and starts nothing. Asked before the start, the task completes
// once the start reports; a type without an entry gets a task already completed with UNKNOWN.
Engine::Task<ServiceStatus> ServicesManager::WaitForService(const ServiceType& type) {
    auto entry = GetServiceWrapper(type);
    if (!entry) return Engine::Tasks::FromResult(ServiceStatus::UNKNOWN);
    return entry->GetInitTaskCompletionSource();
}

Engine::Task<ServiceStatus> ServicesManager::WaitForService(ServiceType type,
                                                            Engine::CancellationToken token) {
    // Looks in the map directly, so a missing type is not logged twice. A service already at
    // SUCCESS or FAILURE is answered at once, whatever the state of the token.
    if (!_servicesByType.empty() && type.info) {
        auto it = _servicesByType.find(type.info);
        if (it != _servicesByType.end() &&
            (it->second->status == ServiceStatus::SUCCESS || it->second->status == ServiceStatus::FAILURE)) {
            co_return it->second->status;
        }
    }
    ServiceStatus status = co_await WaitForService(type);
    // The token does not end the wait early; it only decides how the wait ends.
    if (token.IsCancellationRequested()) throw Engine::TaskCanceledException();
    co_return status;
}

// Gathers one task per type without waiting in between; a type listed twice contributes the same
// shared task twice.
Engine::Task<std::vector<ServiceStatus>> ServicesManager::WaitForServices(std::vector<ServiceType> types) {
    std::vector<Engine::Task<ServiceStatus>> waits;
    waits.reserve(types.size());
    for (const auto& type : types) waits.push_back(WaitForService(type));
    return Engine::Tasks::WhenAll(std::move(waits));
}

void ServicesManager::ResetServices(const std::vector<IService*>* additionalServices,
                                    bool autoResetFailedServices, bool forceNewSession) {
    for (const auto& entry : std::vector<std::shared_ptr<ServiceWrapper>>(_services)) {
        IService* instance = entry->Instance();
        if (!instance) continue;
        // A null list selects every service. With a list of A only and automatic reset on, A and a
        // failed B are reset while a successful C keeps its state. Automatic reset covers every
        // status other than SUCCESS, including a start in progress.
        bool listed = !additionalServices || std::find(additionalServices->begin(), additionalServices->end(),
                                                       instance) != additionalServices->end();
        if (listed || (autoResetFailedServices && entry->status != ServiceStatus::SUCCESS)) entry->Reset();
    }
    // Lets InitServices run again. The entries themselves stay, so services still at SUCCESS are
    // passed over in the next pass.
    _isInitialized = false;
    g_initProgress = 0.0f;
    std::shared_ptr<const ResetHandlers> handlers;
    {
        std::lock_guard<std::mutex> guard(g_resetLock);
        // Only the pointer is taken under the lock. Handlers run after it is released, so they may
        // add or remove handlers without a deadlock; such changes count from the next reset.
        handlers = g_onServicesReset;
    }
    for (const auto& handler : *handlers) handler.second();
    ServicesManagerEvents::RaiseOnServicesReset();
    if (forceNewSession) ServicesManagerEvents::RaiseOnForceNewSession();
}

void ServicesManager::ResetAllServices() {
    ResetServices(nullptr, true, true);
}

// Makes the entry for one type, or returns null, which the caller skips. A component type is first
// looked for in the scene and created only if absent; any other type is constructed as a plain
// object owned by its entry.
std::shared_ptr<ServiceWrapper> ServicesManager::CreateService(const Engine::TypeInfo& type) {
    const Engine::TypeInfo* serviceInterface = _registry->Of<IService>();
    const std::string name = type.Name();
    std::string message;
    std::shared_ptr<ServiceWrapper> entry;

    if (type.IsComponent()) {
        std::vector<Engine::Component*> found;
        for (Engine::Component* component : Engine::FindObjectsOfType<Engine::Component>()) {
            // Looks up the object's dynamic type, so a component of a derived class also matches.
            // Components whose class is not registered are passed over.
            const Engine::TypeInfo* actual = _registry->Find(std::type_index(typeid(*component)));
            if (actual && actual->IsAssignableTo(type)) found.push_back(component);
        }
        Engine::Component* component = nullptr;
        void* part = nullptr;
        const Engine::TypeInfo* partType = nullptr;
        if (!found.empty()) {
            if (found.size() > 1) {
                Engine::Debug::LogWarning(
                    Format("[ServicesManager] More than one Component of type {0} found. Please ensure that "
                           "only one is present.",
                           name));
            }
            component = found.front();
            partType = _registry->Find(std::type_index(typeid(*component)));
            // Casting to void pointer yields the address of the most derived object, which matches
            // partType in the CastTo call below. The plain base pointer could differ under
            // multiple inheritance.
            part = dynamic_cast<void*>(component);
            message = Format("[ServicesManager] Found component of type {0}.", name);
        } else if (type.AddComponent()) {
            Engine::GameObject* holder = Engine::GameObject::Create(type.ShortName(), gameObject()->scene());
            // The new object becomes a child of the manager and takes the type's short name.
            holder->transform()->SetParent(transform());
            part = type.AddComponent()(holder, type);
            partType = &type;
            message = Format(
                "[ServicesManager] Created component of type {0}. Please add this component to the scene if "
                "it needs "
                "configuration.",
                name);
        } else {
            Engine::Debug::LogError(
                Format("[ServicesManager] Could not create a component of type {0}.", name));
            return nullptr;
        }
        LogInfo(message);
        // Null if the part is missing or the type does not provide the service interface; no entry
        // is made then.
        IService* service = part && serviceInterface
                                ? static_cast<IService*>(partType->CastTo(part, *serviceInterface))
                                : nullptr;
        if (service) {
            // A component created here is known only by its untyped address, so it is recovered
            // from the service pointer. The wrapper needs it to notice destruction.
            if (!component) component = dynamic_cast<Engine::Component*>(service);
            // The entry carries the listed type, even if the component found is of a derived
            // class, so lookups use the type named in the settings.
            entry = std::make_shared<ServiceWrapper>(&type, service, component);
        }
        return entry;
    }

    std::shared_ptr<void> object = type.CreateInstance();
    if (!object) {
        Engine::Debug::LogError(Format("[ServicesManager] Could not create an instance of type {0}.", name));
        return nullptr;
    }
    LogInfo(Format("[ServicesManager] Created class of type {0}.", name));
    void* service = serviceInterface ? type.CastTo(object.get(), *serviceInterface) : nullptr;
    // The aliasing pointer refers to the IService part but shares ownership of the whole object,
    // so the right object is destroyed at the end.
    if (service)
        entry = std::make_shared<ServiceWrapper>(
            &type, std::shared_ptr<IService>(object, static_cast<IService*>(service)));
    return entry;
}

void ServicesManager::InstantiateServices() {
    if (_isInstantiated) {
        Engine::Debug::LogWarning(
            "[ServicesManager] Skipping InstantiateServices, services are already instantiated.");
        return;
    }
    g_initProgress = 0.0f;
    _services.clear();
    _servicesByType.clear();
    std::unordered_set<const Engine::TypeInfo*> seen;
    // The order of this list becomes the order of _services and so the order in which InitServices
    // starts them.
    for (const std::string& name : _settings->registeredServices) {
        const Engine::TypeInfo* type = _registry->Find(name);
        // A name the registry does not know is skipped without a log line.
        if (!type) continue;
        // Compares resolved types rather than names. A type is marked as seen before its creation,
        // so a repeated entry does not retry one that failed.
        if (!seen.insert(type).second) {
            Engine::Debug::LogWarning(
                Format("[ServicesManager] Service warning: Type {0} is listed more than once in "
                       "registeredServices; it is "
                       "created once.",
                       type->Name()));
            continue;
        }
        auto entry = CreateService(*type);
        if (!entry) continue;
        _services.push_back(entry);
        _servicesByType.emplace(type, entry);
    }
    // Set before the event, so a handler can call InitServices straight away.
    _isInstantiated = true;
    ServicesManagerEvents::RaiseOnServicesInstantiated();
}

Engine::Task<> ServicesManager::InitServices() {
    if (!_isInstantiated) {
        Engine::Debug::LogError(
            "[ServicesManager] Services are not yet instantiated, please call InstantiateServices method "
            "first!");
        co_return;
    }
    if (_isInitialized) {
        Engine::Debug::LogWarning(
            "[ServicesManager] Services are already initialized, please call ResetServices method first!");
        co_return;
    }
    Engine::Ref<ServicesManager> live(this);
    g_initProgress = 0.0f;
    // The copy keeps the entries alive across waits and fixes the count that progress is divided
    // by.
    auto entries = _services;
    for (const auto& entry : entries) {
        co_await InitializeService(entry);
        // The manager may be destroyed during the wait; its members must not be touched after
        // that, and no completion event is raised.
        if (!live || _destroying) co_return;
        // With four entries each adds 0.25, whether its start succeeded or failed.
        g_initProgress += 1.0f / static_cast<float>(entries.size());
    }
    _isInitialized = true;
    // Removes the rounding left by the float sum, and gives 1 for an empty list too, where the
    // loop did not run.
    g_initProgress = 1.0f;
    ServicesManagerEvents::RaiseOnServicesInitialized();
}

Engine::Task<> ServicesManager::InitializeService(std::shared_ptr<ServiceWrapper> entry) {
    Engine::Ref<ServicesManager> live(this);
    const std::string name = FullName(entry->type);
    LogInfo(Format("[ServicesManager] Initializing Service {0}...", name));
    // An entry may already have been started as a dependency. With the list A, B and A depending
    // on B, B starts during A's turn and is skipped at its own.
    auto looked = GetServiceWrapper(ServiceType(entry->type));
    if (looked && looked->status == ServiceStatus::SUCCESS) {
        LogInfo(Format("[ServicesManager] Service {0} already initialized with success.", name));
        co_return;
    }
    // An entry that failed earlier in this pass is not started again: the wrapper warns and
    // returns its existing result.
    ServiceStatus result = co_await entry->InitializeService(*this, _settings->serviceInitTimeout);
    if (!live || _destroying) co_return;
    if (result == ServiceStatus::SUCCESS) {
        LogInfo(Format("[ServicesManager] Service {0} Init with success.", name));
    } else if (result == ServiceStatus::FAILURE) {
        Engine::Debug::LogError(
            Format("[ServicesManager] Service error: Failed to Init service of type {0}.", name));
    } else {
        std::string line = Format(
            "[ServicesManager] Service error: Service of type {0} should not return {1} after initializing.",
            name);
        // Format has left {1} in place for the status name. A start that was reset midway, for
        // example, ends here with NOT_STARTED.
        line.replace(line.find("{1}"), 3, std::string(ToString(result)));
        Engine::Debug::LogError(line);
    }
}

// Starts the dependencies depth first, each through InitializeService, which leads back here for
// its own dependencies. A dependency that fails or is missing does not fail this entry; only
// closing a cycle does.
Engine::Task<> ServicesManager::InitializeDependencies(std::shared_ptr<ServiceWrapper> entry) {
    // A destroyed component gives null here as well, so this returns and the wrapper reports the
    // loss.
    auto* withDependencies = dynamic_cast<IServiceWithDependencies*>(entry->Instance());
    if (!withDependencies) co_return;
    Engine::Ref<ServicesManager> live(this);
    const std::string name = FullName(entry->type);
    LogInfo(Format("[ServicesManager] Initializing Dependencies for Service {0}...", name));
    // Called before the entry joins the chain, so an exception from it leaves nothing to undo.
    std::vector<ServiceType> dependencies = withDependencies->GetDependencyClasses();

    // Added before the loop, so a service that names itself as a dependency is found as a cycle
    // too.
    _startingChain.push_back(entry.get());
    std::exception_ptr failure;
    try {
        for (const ServiceType& dependency : dependencies) {
            auto it = dependency.info ? _servicesByType.find(dependency.info) : _servicesByType.end();
            if (it == _servicesByType.end()) {
                if (_settings->enableLogs) {
                    std::string line = "[ServicesManager] Service warning: Could not find the type " +
                                       dependency.name + " in the services map and it's a dependency of " +
                                       name + "...";
                    Engine::Debug::LogWarning(line);
                }
                continue;
            }
            // If A needs B, B needs C and C needs A, the chain holds A, B, C when C looks up A.
            // The log shows A -> B -> C -> A and C fails, after which B and A carry on with their
            // own starts.
            auto cycleStart = std::find(_startingChain.begin(), _startingChain.end(), it->second.get());
            if (cycleStart != _startingChain.end()) {
                // Waiting on an entry that is itself waiting on us would never end.
                std::string cycle;
                for (auto at = cycleStart; at != _startingChain.end(); ++at)
                    cycle += FullName((*at)->type) + " -> ";
                cycle += FullName(it->second->type);
                Engine::Debug::LogError("[ServicesManager] Service error: Dependency cycle " + cycle +
                                        "; service " + name + " closes it and fails.");
                entry->_closesCycle = true;
                break;
            }
            co_await InitializeService(it->second);
            if (!live) co_return;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!live) co_return;
    // Done on both the normal and the failing path; an entry left in the chain would make a later
    // start look like a cycle.
    std::erase(_startingChain, entry.get());
    if (failure) std::rethrow_exception(failure);
    LogInfo(Format("[ServicesManager] Initialized Dependencies for Service {0}...", name));
}

void ServicesManager::RegisterType(Engine::TypeRegistry& registry) {
    // Registers the manager as an addable component and marks _settings as a serialized,
    // non-public field.
    registry.Class<ServicesManager>("Zarvex.Services.ServicesManager")
        .AddableComponent()
        .Field("_settings", &ServicesManager::_settings,
               Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
}

}  // namespace Zarvex::Services
