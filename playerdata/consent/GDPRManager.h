#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceTimeoutOverride.h"
#include "playerdata/consent/ConsentMap.h"
#include "playerdata/consent/PendingConsentSend.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ports {
class IAdTrackingState;
}

namespace Zarvex::GDPR {

class ConsentStorage;
class GdprConfig;
class GdprConsentClient;
class GdprPopupController;

// The consent service. On a first install it shows the pop-up and holds the start-up until
// the player has answered; later any screen can open the pop-up again and await its close.
// Each close with answers stores them, sends them to the consent backend and reports them.
class GDPRManager : public Services::IServiceAsync, public Services::IServiceTimeoutOverride {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* MissingConfigLine =
        "[GDPRManager] GdprConfig is not present. Please go to Zarvex > Config > Show GDPR Config";
    static constexpr const char* TaskAlreadyResolvedLine =
        "[GDPR Manager] Issue when trying to set result of Showing Task. Task already resolved.";
    static constexpr const char* FirstOpenLocation = "first_open";

    GDPRManager();
    ~GDPRManager() override;

    Services::ServiceStatus Init() override;
    void ResetService() override {}
    void ClearCache() {}
    std::int32_t InitTimeoutDelay() const override { return -1; }
    int SubscribeOnInitialized(InitializedHandler handler) override;
    void UnsubscribeOnInitialized(int id) override;

    // The cached settings asset, loaded when none is cached.
    std::shared_ptr<GdprConfig> GdprConfigAsset();
    // Limited ad tracking, asked anew; the restrictive answer (true) when it cannot be asked.
    bool IsLat();

    // While an earlier request's pop-up is open, its task; else opens the pop-up. The task
    // completes with true once that pop-up has closed and its answers are stored.
    Engine::Task<bool> ShowPopUp(const std::string& location);
    void SetUserConsent(const ConsentMap& newConsentMap, const std::string& popupVersion, bool firstOpen,
                        const std::string& language);
    // Starts the send; nobody awaits it (a failure reaches the log).
    void SendUserConsent(const std::string& popupVersion, const std::string& language);

    int AddOnUserConsentChanged(std::function<void()> handler);
    void RemoveOnUserConsentChanged(int id);

    // The localisation's code, or "N/A".
    std::string Language();
    ConsentStorage* Storage() const { return _consentController; }
    GdprPopupController* PopupController() const { return _gdprPopupController.get(); }
    GdprConsentClient* ConsentClient() const { return _gdprConsentClient.get(); }
    bool LastLat() const { return _lat; }
    const std::string& LastLocation() const { return _location; }

private:
    void ShowPopUp(const std::string& location, bool firstOpen);
    void OnGDPRInitializedCallback(const ConsentMap* newConsentMap);
    void OnPopupControllerClosed(const ConsentMap* newConsentMap);
    void RaiseOnInitialized(Services::ServiceStatus status);
    // Sends the answers kept as pending; removes them once the backend took them (unless newer
    // answers replaced them meanwhile).
    Engine::Task<> SendPending(PendingConsentSend pending);
    void KeepPending(const PendingConsentSend& pending);
    Engine::Task<> SendWhenLoggedIn(std::string consentJson, std::string popupVersion, bool lat,
                                    std::string language, std::string answerDate);

    std::vector<std::pair<int, InitializedHandler>> _onInitialized;
    std::vector<std::pair<int, std::function<void()>>> _onUserConsentChanged;
    int _nextHandlerId = 0;
    ConsentStorage* _consentController = nullptr;
    std::unique_ptr<GdprConsentClient> _gdprConsentClient;
    std::unique_ptr<GdprPopupController> _gdprPopupController;
    Ports::IAdTrackingState* _idfaManager = nullptr;
    bool _lat = true;
    std::string _location;
    std::shared_ptr<GdprConfig> _gdprConfig;
    std::optional<Engine::TaskCompletionSource<bool>> _showingTask;
    int _firstInstallSubscription = 0;
    int _laterSubscription = 0;
    // A later request that waits on the first-install pop-up only learns that it closed.
    bool _closingFirstInstall = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::GDPR
