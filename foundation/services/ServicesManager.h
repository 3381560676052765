#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/services/ServiceStatus.h"
#include "foundation/services/ServiceType.h"
#include "foundation/services/ServiceWrapper.h"
#include "foundation/services/ServicesManagerSettings.h"

namespace Zarvex {
void RegisterFoundationTypes(Engine::TypeRegistry& registry);
}

namespace Zarvex::Services {

// The one service registry: a component of the first scene that creates the services named
// in its settings, starts them in dependency order with time-outs, and hands them out by
// exact type. Main thread only.
class ServicesManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    ServicesManager() = default;
    // The settings the scene gives the component (null: the missing-settings line and defaults).
    explicit ServicesManager(std::shared_ptr<ServicesManagerSettings> settings,
                             const Engine::TypeRegistry* registry = nullptr);
    ~ServicesManager() override;

    static ServicesManager* Instance();
    static float InitProgress();

    // ServicesManager.OnServicesReset: a plain multicast event, swapped atomically.
    static int AddOnServicesReset(std::function<void()> handler);
    static void RemoveOnServicesReset(int id);

    // Lookups by exact registered type: a base class or an interface of the service is no key.
    template <class T>
    T* GetService(bool skipInitializedCheck = false) {
        IService* service = GetService(ServiceType::Of<T>(*_registry), skipInitializedCheck);
        return service ? dynamic_cast<T*>(service) : nullptr;
    }
    IService* GetService(const ServiceType& type, bool skipInitializedCheck = false);
    template <class T>
    ServiceStatus GetServiceStatus() {
        return GetServiceStatus(ServiceType::Of<T>(*_registry));
    }
    ServiceStatus GetServiceStatus(const ServiceType& type);

    template <class T>
    Engine::Task<ServiceStatus> WaitForService() {
        return WaitForService(ServiceType::Of<T>(*_registry));
    }
    template <class T>
    Engine::Task<ServiceStatus> WaitForService(Engine::CancellationToken token) {
        return WaitForService(ServiceType::Of<T>(*_registry), token);
    }
    Engine::Task<ServiceStatus> WaitForService(const ServiceType& type);
    Engine::Task<ServiceStatus> WaitForService(ServiceType type, Engine::CancellationToken token);
    Engine::Task<std::vector<ServiceStatus>> WaitForServices(std::vector<ServiceType> types);

    // additionalServices null: every entry.
    void ResetServices(const std::vector<IService*>* additionalServices, bool autoResetFailedServices,
                       bool forceNewSession);
    void ResetAllServices();

    void InstantiateServices();
    Engine::Task<> InitServices();
    Engine::Task<> InitializeService(std::shared_ptr<ServiceWrapper> entry);
    Engine::Task<> InitializeDependencies(std::shared_ptr<ServiceWrapper> entry);

    bool IsInstantiated() const { return _isInstantiated; }
    bool IsInitialized() const { return _isInitialized; }
    const std::vector<std::shared_ptr<ServiceWrapper>>& Services() const { return _services; }
    const std::shared_ptr<ServicesManagerSettings>& Settings() const { return _settings; }
    void SetSettings(std::shared_ptr<ServicesManagerSettings> settings) { _settings = std::move(settings); }
    const Engine::TypeRegistry& Registry() const { return *_registry; }

    // The entry of a type, with the lookup's lines when there is none.
    std::shared_ptr<ServiceWrapper> GetServiceWrapper(const ServiceType& type);

    void Awake() override;
    void OnDestroy() override;

    // For the start pass's own lines.
    void LogInfo(const std::string& line) const;
    // The name used in the lines: the qualified name of the entry type.
    static std::string FullName(const Engine::TypeInfo* type);

private:
    // Registers _settings, which scenes set by the settings asset's resource path.
    friend void Zarvex::RegisterFoundationTypes(Engine::TypeRegistry& registry);

    // Creates the object of one registered name; the entry when it is a service.
    std::shared_ptr<ServiceWrapper> CreateService(const Engine::TypeInfo& type);

    std::shared_ptr<ServicesManagerSettings> _settings;
    const Engine::TypeRegistry* _registry = &Engine::TypeRegistry::Main();
    std::vector<std::shared_ptr<ServiceWrapper>> _services;
    std::unordered_map<const Engine::TypeInfo*, std::shared_ptr<ServiceWrapper>> _servicesByType;
    // Entries whose dependencies are being started, outermost first (for cycle detection).
    std::vector<ServiceWrapper*> _startingChain;
    bool _isInstantiated = false;
    // Set while the registry is destroyed: starts it cancels end without their result lines.
    bool _destroying = false;
    bool _isInitialized = false;
};

}  // namespace Zarvex::Services
