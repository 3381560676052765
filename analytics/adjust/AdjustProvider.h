#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "analytics/adjust/AdjustAnalyticsConfig.h"
#include "analytics/providers/AdRevenueSubscriptions.h"
#include "analytics/providers/AnalyticsProvider.h"
#include "analytics/providers/IAnalyticsTransactionEmitter.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Task.h"
#include "platform/adjust/AdjustAdRevenue.h"
#include "platform/mediation/MediationAdInfo.h"
#include "platform/mediation/MediationSdk.h"

namespace Zarvex::Analytics {

// Starts the Adjust SDK with the app's token, tags its sessions with the player's ids, tracks
// ad revenue straight from the mediation SDK's callbacks (on the SDK's thread) and sends the
// purchase report as an Adjust event. Takes no events and no user properties.
class AdjustProvider : public AnalyticsProviderOf<AdjustAnalyticsConfig>,
                       public IAnalyticsTransactionEmitter {
public:
    static constexpr const char* ProviderName = "Adjust";
    static constexpr const char* CLASS_NAME = "AdjustProvider";
    static constexpr const char* USER_ID_CONCAT_KEY = "user_id_concat";
    static constexpr const char* AD_REVENUE_SOURCE = "applovin_max_sdk";
    static constexpr int ENABLED_POLL_MS = 250;

    // Its entry in the hub's provider table.
    static void Install();

    AdjustProvider();
    ~AdjustProvider() override;

    bool IsReady() const override;
    std::string Name() const override { return ProviderName; }
    bool CanRunOnPlatform() const override { return true; }
    void Reset() override;
    void SetUserConsent(bool) override {}

    // The session tag of the last set-up: user id + "|" + device id.
    static std::string UserIdConcat();
    // The config of the last set-up; null before.
    static std::shared_ptr<AdjustAnalyticsConfig> LastConfig();

    // Handlers of the mediation SDK's callbacks; safe on any thread.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const Platform::MediationAdInfo& adInfo);
    void OnAdClosed(const std::string& adUnitId, const Platform::MediationAdInfo& adInfo);
    void SetupUserId();

protected:
    void BridgeProcessor(AnalyticsObject::Item record) override;
    void Setup() override;
    void PostInit() override;

private:
    // What the SDK's threads touch, kept alive by each handler that runs.
    struct Shared {
        std::mutex lock;
        // Ad format -> the ad-revenue record waiting for that ad to close.
        std::map<std::string, Platform::AdjustAdRevenue> lastParameterMap;
    };

    static void RevenuePaid(Shared& shared, const Platform::MediationAdInfo& adInfo);
    static void Hidden(Shared& shared, const Platform::MediationAdInfo& adInfo);
    Engine::Task<> WaitForEnabled(Engine::CancellationToken token);
    void Subscribe();
    void Unsubscribe();
    void SendTransaction(const AnalyticsObject& record);

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    AdRevenueSubscriptions _subscriptions;
    Engine::CancellationTokenSource _readyWait;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Zarvex::Analytics
