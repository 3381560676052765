#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/record/AnalyticsObject.h"
#include "analytics/record/AnalyticsParameters.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Task.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "playerdata/ports/IAnalyticsHub.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}
namespace Zarvex::GDPR {
class ConsentStorage;
}
namespace Zarvex::Identity {
class IdentityManager;
}

namespace Zarvex::Analytics {

class AnalyticsProvider;
class SessionUtilities;

// The one entry for analytics: events, user properties and transactions. A sender never waits:
// events wait for focus and for the end of start-up, are stamped and normalised, then handed to
// every provider named in the record, each with its own queue. The hub's state is one per run
// of the program (made on first touch, again before each run's first scene); the service object
// carries the registry's contract. Main thread; a sender on another thread copies its
// parameters at once and the rest goes on on the main thread.
class AnalyticsCenter : public Services::IService,
                        public Services::IServiceWithDependencies,
                        public Ports::IAnalyticsHub {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* LOG_EMITTER_ID = "AnalyticsCenter";
    static constexpr const char* OCCURENCE_KEY_PREFIX = "event_occurence_";
    static constexpr const char* CUSTOM_PURCHASE_EVENT = "custom purchase";

    using ContextSetter = std::function<void(AnalyticsParameters&)>;

    ~AnalyticsCenter() override;

    // The registry's contract.
    std::vector<Services::ServiceType> GetDependencyClasses() override;
    Services::ServiceStatus Init() override;
    void ResetService() override;

    void SendEvent(std::string_view eventName, float value, const ParamDict* parameters = nullptr,
                   const ProviderNames* providers = nullptr) override;
    void SetUserProperty(std::string_view propertyName, std::any value,
                         const ProviderNames* providers = nullptr) override;
    void SendTransaction(const ParamDict* parameters, const ProviderNames* providers = nullptr);

    // The roads themselves, without the service: the event builders and the hub's own events.
    // Parameters keep the order they were given.
    static void SendEventInternal(std::string_view eventName, float value, AnalyticsParameters parameters,
                                  const ProviderNames* providers = nullptr);
    static void SendEventInternal(std::string_view eventName, float value, const ParamDict* parameters,
                                  const ProviderNames* providers = nullptr);
    static void SetUserPropertyInternal(std::string_view propertyName, std::any value,
                                        const ProviderNames* providers = nullptr);
    static void SendTransactionInternal(AnalyticsParameters parameters,
                                        const ProviderNames* providers = nullptr);

    static void AddEventContextSetter(ContextSetter callback);
    // The registered provider names, in set-up order.
    static std::vector<std::string> AllProviderNames();
    static std::vector<std::string> GetAllProviders() { return AllProviderNames(); }
    // The registered provider of that name, null when none.
    static AnalyticsProvider* GetProvider(std::string_view name);

    // Records in the central queue, and whether it hands them on (provider set-up is over).
    static std::size_t QueuedCount();
    static bool IsQueueOpen();
    // Records still waiting for focus or for the end of start-up.
    static int WaitingCount();

    // The menu open now, written by the menu events.
    static std::string& lastOpenedMenuName();

    // Context, lower snake case, reserved keys, mandatory parameters and occurrence count.
    static void NormalizeEvent(AnalyticsObject& record);

    // Hooks.
    static void OnGameRuntimeLoaded();
    static void OnFocusChanged(bool focusIsOn);
    static void OnSessionStart(const std::string& reason);
    static void OnServicesInitialized();
    void SetGdprConsent();

    // A new run of the program: the waiting records are dropped and the state made anew.
    static void ClearForNewRun();
    // Releases every record waiting at a gate, which is then lost; answers how many (shutdown).
    static int EndWaitingRecords();

private:
    static Engine::Task<> SetupAndInitProvidersThenUnlockQueue(bool consent, Engine::CancellationToken token);

    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    SessionUtilities* _sessionUtilities = nullptr;
    GDPR::ConsentStorage* _consentStorage = nullptr;
    Identity::IdentityManager* _identityManager = nullptr;
    std::optional<Engine::CancellationTokenSource> _initProvidersCancellationTokenSource;
    int _consentSubscription = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Zarvex::Analytics
