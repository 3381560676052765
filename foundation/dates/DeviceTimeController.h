#pragma once
#include <cstdint>

#include "foundation/dates/ITimeController.h"

namespace Zarvex::Dates {

// The device clock: follows the system clock at its sampling points (creation and every focus
// gain) and otherwise advances with the engine's steady real-time counter, so it never runs
// backwards while the app has focus. A raised cheat offset shows at the next reading; a lowered
// one holds the clock until real time has caught up. Main thread.
class DeviceTimeController : public ITimeController {
public:
    DeviceTimeController();
    ~DeviceTimeController() override;
    DeviceTimeController(const DeviceTimeController&) = delete;
    DeviceTimeController& operator=(const DeviceTimeController&) = delete;

    // Re-samples the system clock and raises OnTimeUpdated.
    void UpdateRealTime();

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
        return FormatEuropeFrom(_epochUtc, timestampSeconds);
    }
    int AddOnTimeUpdated(TimeUpdatedEvent::Handler handler) override {
        return _onTimeUpdated.Add(std::move(handler));
    }
    void RemoveOnTimeUpdated(int id) override { _onTimeUpdated.Remove(id); }
    void Dispose() override;

private:
    // One track (local or UTC): the last date handed out and the counter reading (real time plus
    // the cheat offset, in nanoseconds) at its last advance. The nanoseconds below one tick are
    // carried, so many close readings add up to exactly the time that passed.
    struct Track {
        DateTime lastDate;
        std::int64_t lastNanoseconds = 0;
        std::int64_t carriedNanoseconds = 0;
    };
    std::int64_t CounterNanoseconds() const;
    DateTime Advance(Track& track);

    DateTime _epoch = DateTime::UnixEpoch(DateTimeKind::Unspecified);
    Track _local;
    DateTime _epochUtc = DateTime::UnixEpoch(DateTimeKind::Utc);
    Track _utc;
    TimeSpan _cheatTimeOffset;
    TimeUpdatedEvent _onTimeUpdated;
    int _focusListener = 0;
};

}  // namespace Zarvex::Dates
