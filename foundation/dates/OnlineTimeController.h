#pragma once
#include <cstdint>

#include "foundation/dates/ITimeController.h"
#include "foundation/dates/OnlineTimeResult.h"

namespace Zarvex::Dates {

// The system clock corrected by the offset that the online clock service measured. Runs live
// (following system-clock changes) until a focus loss freezes it; a successful measurement makes
// it trusted again and forgets the freeze. Main thread.
class OnlineTimeController : public ITimeController {
public:
    OnlineTimeController();
    ~OnlineTimeController() override;
    OnlineTimeController(const OnlineTimeController&) = delete;
    OnlineTimeController& operator=(const OnlineTimeController&) = delete;

    bool HasOnlineTime() const { return _hasOnlineTime; }
    // Freezes the clock at its current value (a focus loss does the same). A second freeze while
    // frozen keeps the first values.
    void SetInBackground();
    // The end of a measurement (OnlineTimeService's ended event).
    void OnOnlineTimeUpdateEnded(const OnlineTimeResult& result);

    DateTime Now() override;
    std::int64_t TimestampMilliseconds() override { return WholeMilliseconds(Now() - _epoch); }
    std::int64_t TimestampSeconds() override { return WholeSeconds(Now() - _epoch); }
    std::int64_t DaysFromEpoch() override { return WholeDays(Now() - _epoch); }
    DateTime UtcNow() override;
    std::int64_t TimestampMillisecondsUtc() override { return WholeMilliseconds(UtcNow() - _epochUtc); }
    std::int64_t TimestampSecondsUtc() override { return WholeSeconds(UtcNow() - _epochUtc); }
    std::int64_t DaysFromEpochUtc() override { return WholeDays(UtcNow() - _epochUtc); }
    DateTime EpochUtc() const override { return _epochUtc; }
    DateTime Epoch() const override { return _epoch; }
    TimeSpan CheatTimeOffset() const override { return _cheatTimeOffset; }
    void SetCheatTimeOffset(TimeSpan offset) override { _cheatTimeOffset = offset; }
    std::string FormatDateEurope(std::int64_t timestampSeconds) override {
        return FormatEuropeFrom(_epoch, timestampSeconds);
    }
    std::string FormatDateEuropeUtc(std::int64_t timestampSeconds) override {
        return FormatEuropeFrom(_epoch, timestampSeconds);
    }
    int AddOnTimeUpdated(TimeUpdatedEvent::Handler handler) override {
        return _onTimeUpdated.Add(std::move(handler));
    }
    void RemoveOnTimeUpdated(int id) override { _onTimeUpdated.Remove(id); }
    void Dispose() override;

private:
    bool IsFrozen() const { return !_hasOnlineTime && _hasLastOnlineTime; }

    TimeSpan _timeOffset;
    TimeSpan _cheatTimeOffset;
    bool _hasOnlineTime = false;
    DateTime _epochUtc = DateTime::UnixEpoch(DateTimeKind::Utc);
    DateTime _epoch = DateTime::UnixEpoch(DateTimeKind::Unspecified);
    DateTime _lastOnlineTime;
    DateTime _lastUtcOnlineTime;
    bool _hasLastOnlineTime = false;
    TimeUpdatedEvent _onTimeUpdated;
    int _backgroundSubscription = 0;
    int _endedSubscription = 0;
};

}  // namespace Zarvex::Dates
