#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/firebase/FirebaseAnalyticsConfig.h"
#include "analytics/providers/AdRevenueSubscriptions.h"
#include "analytics/providers/AnalyticsProvider.h"
#include "analytics/providers/IAnalyticsEventEmitter.h"
#include "analytics/providers/IAnalyticsTransactionEmitter.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Task.h"
#include "platform/firebase/FirebaseParameter.h"
#include "platform/mediation/MediationAdInfo.h"
#include "platform/mediation/MediationSdk.h"

namespace Zarvex::Analytics {

// Logs the hub's events and purchase reports to Firebase Analytics once the SDK's dependency
// check answers available, and logs one impression per ad shown, with its revenue, straight
// from the mediation SDK's callbacks (on the SDK's thread, whether or not the queue is open).
class FirebaseProvider : public AnalyticsProviderOf<FirebaseAnalyticsConfig>,
                         public IAnalyticsEventEmitter,
                         public IAnalyticsTransactionEmitter {
public:
    enum class FirebaseStatus {
        Unknown = 0,
        CheckingDependencies = 1,
        Ready = 2,
        DependenciesCheckFailed = 3
    };
    using Parameters = std::vector<Platform::FirebaseParameter>;

    static constexpr const char* ProviderName = "Firebase";
    static constexpr const char* CLASS_NAME = "FirebaseProvider";
    static constexpr const char* LOG_EMITTER_ID = "FirebaseProvider";
    static constexpr int STATUS_POLL_MS = 25;

    // Its entry in the hub's provider table.
    static void Install();
    static const char* StatusName(FirebaseStatus status);

    FirebaseProvider();
    ~FirebaseProvider() override;

    bool IsReady() const override { return Status() == FirebaseStatus::Ready; }
    std::string Name() const override { return ProviderName; }
    bool CanRunOnPlatform() const override { return true; }
    void Reset() override;
    FirebaseStatus Status() const;

    // Handlers of the mediation SDK's callbacks; safe on any thread.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const Platform::MediationAdInfo& adInfo);
    void OnAdClosed(const std::string& adUnitId, const Platform::MediationAdInfo& adInfo);
    // Logs one impression: "custom_ad_impression", then "ad_impression".
    static void OnAdClosed(const Parameters& parameters);

protected:
    void BridgeProcessor(AnalyticsObject::Item record) override;
    void Setup() override;
    void PostInit() override;

private:
    // What the SDK's threads touch, kept alive by each handler that runs.
    struct Shared {
        std::atomic<FirebaseStatus> status{FirebaseStatus::Unknown};
        std::mutex lock;
        // Ad format -> the impression parameters waiting for that ad to close.
        std::map<std::string, Parameters> lastParameterMap;
    };

    static Engine::Task<> CheckDependencies(std::shared_ptr<Shared> shared);
    static void RevenuePaid(Shared& shared, const std::string& adUnitId,
                            const Platform::MediationAdInfo& adInfo);
    static void Hidden(Shared& shared, const Platform::MediationAdInfo& adInfo);
    Engine::Task<> WaitForReady(Engine::CancellationToken token);
    void Subscribe();
    void Unsubscribe();
    static void SendEvent(const AnalyticsObject& record);
    static void SendTransaction(const AnalyticsObject& record);

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    AdRevenueSubscriptions _subscriptions;
    Engine::CancellationTokenSource _readyWait;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Zarvex::Analytics
