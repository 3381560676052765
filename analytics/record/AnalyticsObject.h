#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analytics/record/AnalyticsItemType.h"
#include "analytics/record/AnalyticsParameters.h"
#include "foundation/pooling/GenericPool.h"

namespace Zarvex::Analytics {

// One analytics message on its way from the hub to each destination: an event, a user property
// or a transaction, with its stamp. Records are pooled; each destination gets its own copy.
class AnalyticsObject {
public:
    using Item = std::unique_ptr<AnalyticsObject>;
    using ProviderNames = std::vector<std::string>;

    static constexpr const char* DATETIME_FORMAT = "yyyy-MM-dd'T'HH:mm:ss.ffff";
    static constexpr const char* TRANSACTION_KEY = "succeed_transaction";

    // Returning a record clears it; every returned record is kept.
    static Pooling::GenericPool<AnalyticsObject>& POOL();

    AnalyticsItemType Type = AnalyticsItemType::UNDEFINED;
    ProviderNames Providers;
    std::string Key;
    std::string DateTimeString;
    std::int64_t ClientTimestamp = 0;
    std::string SessionPlayTime;
    std::string TotalPlayTime;
    std::string TimerDebugInfo;
    float EventValue = 0;
    std::any PropertyValue;
    AnalyticsParameters Parameters;

    // Stamped now; takes the parameters (their room goes back with the record's).
    static Item GetOneAsEvent(std::string_view eventName, float value, AnalyticsParameters&& parameters,
                              ProviderNames providers);
    static Item GetOneAsUserProperty(std::string_view propertyName, std::any value, ProviderNames providers);
    static Item GetOneAsTransaction(AnalyticsParameters&& parameters, ProviderNames providers);

    Item Clone() const;
    void Clear();
    std::string ToShortString() const;

    // The device clock's UTC date and time in DATETIME_FORMAT.
    static std::string FormatDate(std::int64_t ticks);

private:
    // Date, client timestamp, play times and timer readings of this moment.
    void AppendEventProperties();
};

}  // namespace Zarvex::Analytics
