#pragma once
#include <cstdint>
#include <string>

#include "foundation/dates/DateTime.h"
#include "foundation/dates/MulticastEvent.h"
#include "foundation/dates/TimeSpan.h"

namespace Zarvex::Dates {

// A clock. Local timestamps count the local wall clock from 1970-01-01 00:00 local (UTC value plus
// the zone offset in force); the Utc ones count from 1970-01-01 00:00 UTC. Timestamps truncate
// toward zero.
class ITimeController {
public:
    using TimeUpdatedEvent = MulticastEvent<ITimeController&>;

    virtual ~ITimeController() = default;

    virtual DateTime Now() = 0;
    virtual std::int64_t TimestampMilliseconds() = 0;
    virtual std::int64_t TimestampSeconds() = 0;
    virtual std::int64_t DaysFromEpoch() = 0;
    virtual DateTime UtcNow() = 0;
    virtual std::int64_t TimestampMillisecondsUtc() = 0;
    virtual std::int64_t TimestampSecondsUtc() = 0;
    virtual std::int64_t DaysFromEpochUtc() = 0;
    virtual DateTime EpochUtc() const = 0;
    virtual DateTime Epoch() const = 0;
    virtual TimeSpan CheatTimeOffset() const = 0;
    virtual void SetCheatTimeOffset(TimeSpan offset) = 0;
    // "dd/MM/yyyy" of the matching epoch plus the timestamp (no zone conversion either way).
    virtual std::string FormatDateEurope(std::int64_t timestampSeconds) = 0;
    virtual std::string FormatDateEuropeUtc(std::int64_t timestampSeconds) = 0;
    // Handler ids for RemoveOnTimeUpdated.
    virtual int AddOnTimeUpdated(TimeUpdatedEvent::Handler handler) = 0;
    virtual void RemoveOnTimeUpdated(int id) = 0;
    // Drops the clock's own subscriptions.
    virtual void Dispose() = 0;

    // Shared by both clocks.
    static constexpr std::int64_t WholeMilliseconds(TimeSpan span) {
        return span.Ticks() / TimeSpan::TicksPerMillisecond;
    }
    static constexpr std::int64_t WholeSeconds(TimeSpan span) {
        return span.Ticks() / TimeSpan::TicksPerSecond;
    }
    static constexpr std::int64_t WholeDays(TimeSpan span) { return span.Ticks() / TimeSpan::TicksPerDay; }
    static std::string FormatEuropeFrom(DateTime epoch, std::int64_t timestampSeconds) {
        return (epoch + TimeSpan(timestampSeconds * TimeSpan::TicksPerSecond)).FormatDayMonthYear('/');
    }
};

}  // namespace Zarvex::Dates
