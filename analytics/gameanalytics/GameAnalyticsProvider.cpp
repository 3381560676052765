/*
 * Sets up the GameAnalytics SDK and forwards queued records to it. Setup creates the components
 * and initializes the SDK, PostInit opens the queue without waiting for anything, and
 * BridgeProcessor then sends each record by its type and returns it to the pool.
 */
#include "analytics/gameanalytics/GameAnalyticsProvider.h"

#include <cmath>
#include <limits>

#include "analytics/providers/AnalyticsProviderRegistry.h"
#include "analytics/providers/PurchaseValues.h"
#include "engine/core/GameObject.h"
#include "foundation/logging/ZarLog.h"
#include "platform/gameanalytics/GameAnalytics.h"
#include "platform/gameanalytics/GameAnalyticsComponent.h"
#include "platform/gameanalytics/GameAnalyticsSpecialEvents.h"

namespace Zarvex::Analytics {

void GameAnalyticsProvider::Install() {
    AnalyticsProviderRegistry::Register<GameAnalyticsConfig, GameAnalyticsProvider>(
        GameAnalyticsConfig::CONFIG_TYPE, {CLASS_NAME});
}

std::int32_t GameAnalyticsProvider::AmountInCents(double unitPrice) {
    // 0.29 * 100 lies just below 29 in doubles: rounding, not truncation, gives the cents.
    double cents = std::round(unitPrice * 100.0);
    // NaN must be caught first: it compares false with both bounds below and would reach the cast,
    // where the conversion is undefined.
    if (std::isnan(cents)) return 0;
    // Casting an out-of-range double is undefined too, so it is clamped: a price of 30,000,000
    // gives 3,000,000,000 cents and returns 2,147,483,647. Infinity ends here as well.
    if (cents >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (cents <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(cents);
}

void GameAnalyticsProvider::Setup() {
    auto* holder = Engine::GameObject::Create("GameAnalytics");
    // Keeps the holder and its two components when another scene is loaded.
    Engine::GameObject::DontDestroyOnLoad(holder);
    holder->AddComponent<Platform::GameAnalyticsComponent>();
    holder->AddComponent<Platform::GameAnalyticsSpecialEvents>();
    Platform::GameAnalytics::Initialize();
    AnalyticsProviderOf::Setup();
}

void GameAnalyticsProvider::SetUserConsent(bool consent) {
    Platform::GameAnalytics::SetEnabledEventSubmission(consent);
}

void GameAnalyticsProvider::BridgeProcessor(AnalyticsObject::Item record) {
    switch (record->Type) {
        case AnalyticsItemType::TRANSACTION:
            SendTransaction(*record);
            break;
        case AnalyticsItemType::EVENT:
            Platform::GameAnalytics::NewDesignEvent(record->Key, record->EventValue);
            break;
        default:
            break;
    }
    // The record goes back only after sending, since SendTransaction reads it by reference.
    AnalyticsObject::POOL().ReturnOne(std::move(record));
}

void GameAnalyticsProvider::SendTransaction(const AnalyticsObject& record) {
    try {
        const auto& p = record.Parameters;
        // The amount is the price of one unit, with no quantity applied: 4.99 is sent as 499. A
        // missing location becomes an empty string, while an exception from a required field drops
        // the whole event and is logged.
        Platform::GameAnalytics::NewBusinessEventGooglePlay(
            PurchaseValues::RequireText(p, "currency_code"),
            AmountInCents(PurchaseValues::RequireNumber(p, "unit_price")), "IAP",
            PurchaseValues::RequireText(p, "product_id"), PurchaseValues::Text(p, "location").value_or(""));
    } catch (const std::exception& failure) {
        Logging::ZarLog::Error(LOG_EMITTER_ID, failure.what());
    }
}

}  // namespace Zarvex::Analytics
