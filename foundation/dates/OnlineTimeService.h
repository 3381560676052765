#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "foundation/dates/MulticastEvent.h"
#include "foundation/dates/OnlineTimeResult.h"
#include "foundation/dates/OnlineTimeServiceSettings.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/ServiceInitializedEvent.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Dates {

// Measures the offset of the device's clock against a web server's "Date" response field and
// feeds it to the online clock (OnlineDateUtilities). Measures at its start and at every focus
// gain; a focus loss freezes the online clock. Main thread.
class OnlineTimeService : public virtual Services::IService,
                          public Services::IServiceAsync,
                          public Services::IServiceAwaited {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    enum class UpdateOnlineResult { PENDING = 0, FAILED = 1, SUCCESS = 2 };

    static constexpr const char* LogEmitterId = "OnlineTimeService";

    // Class-wide events; raising them with no handler is fine.
    static MulticastEvent<>& OnlineTimeUpdateStartedEvent();
    // Raised at focus loss; the online clock freezes on it.
    static MulticastEvent<>& OnlineTimeBackgroundEvent();
    static MulticastEvent<OnlineTimeResult>& OnlineTimeUpdateEndedEvent();

    OnlineTimeService() = default;
    // With given settings instead of the asset's.
    explicit OnlineTimeService(std::shared_ptr<OnlineTimeServiceSettings> settings)
        : _onlineTimeServiceSettings(std::move(settings)) {}
    ~OnlineTimeService() override;

    Engine::Task<Services::ServiceStatus> AsyncInit() override;
    // One measurement: PENDING at once while another runs.
    Engine::Task<UpdateOnlineResult> UpdateOnlineTime();
    // The registry starts this service through AsyncInit.
    Services::ServiceStatus Init() override { return Services::ServiceStatus::UNKNOWN; }
    // Removes the focus handler.
    void ResetService() override;
    int SubscribeOnInitialized(InitializedHandler handler) override {
        return _onInitialized.Subscribe(std::move(handler));
    }
    void UnsubscribeOnInitialized(int id) override { _onInitialized.Unsubscribe(id); }

    bool IsUpdatingOnlineTime() const { return _isUpdatingOnlineTime; }
    Services::ServiceStatus Status() const { return _serviceStatus; }
    const OnlineTimeServiceSettings& Settings();

    // The addresses the service asks: https, or plain http to this machine only (local test peers).
    static bool IsAllowedUrl(std::string_view url);

private:
    // What a running measurement reaches after each wait; the service may be gone by then.
    struct Link {
        OnlineTimeService* service = nullptr;
    };
    static Engine::Task<UpdateOnlineResult> Measure(std::shared_ptr<Link> link);
    UpdateOnlineResult EndMeasurement(Result result, TimeSpan offset);
    void OnFocusChanged(bool hasFocus);

    Services::ServiceInitializedEvent _onInitialized;
    Services::ServiceStatus _serviceStatus = Services::ServiceStatus::UNKNOWN;
    bool _isUpdatingOnlineTime = false;
    std::shared_ptr<OnlineTimeServiceSettings> _onlineTimeServiceSettings;
    std::shared_ptr<Link> _link = std::make_shared<Link>(Link{this});
    int _focusListener = 0;
};

}  // namespace Zarvex::Dates
