#pragma once
#include <cstdint>
#include <string>

#include "analytics/gameanalytics/GameAnalyticsConfig.h"
#include "analytics/providers/AnalyticsProvider.h"
#include "analytics/providers/IAnalyticsEventEmitter.h"
#include "analytics/providers/IAnalyticsTransactionEmitter.h"

namespace Zarvex::Analytics {

// Sends every hub event to GameAnalytics as a design event (name and value, no parameters) and
// the purchase report as a Google Play business event; its event submission follows the
// player's third-party analytics consent. Main thread.
class GameAnalyticsProvider : public AnalyticsProviderOf<GameAnalyticsConfig>,
                              public IAnalyticsEventEmitter,
                              public IAnalyticsTransactionEmitter {
public:
    static constexpr const char* ProviderName = "GameAnalytics";
    static constexpr const char* CLASS_NAME = "GameAnalyticsProvider";
    static constexpr const char* LOG_EMITTER_ID = "GameAnalyticsProvider";

    // Its entry in the hub's provider table.
    static void Install();
    // The business event's amount in cents: the price times 100 rounded to the nearest cent,
    // held within the SDK's int range.
    static std::int32_t AmountInCents(double unitPrice);

    bool IsReady() const override { return true; }
    std::string Name() const override { return ProviderName; }
    bool CanRunOnPlatform() const override { return true; }
    void Reset() override { LockQueue(); }
    void SetUserConsent(bool consent) override;

protected:
    void BridgeProcessor(AnalyticsObject::Item record) override;
    void Setup() override;
    void PostInit() override { OpenQueue(); }

private:
    static void SendTransaction(const AnalyticsObject& record);
};

}  // namespace Zarvex::Analytics
