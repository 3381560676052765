#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/dates/DateTimeKind.h"
#include "foundation/dates/TimeSpan.h"

namespace Zarvex::Dates {

// A count of 100-nanosecond ticks from 0001-01-01 00:00:00 with a kind. Comparing and
// subtracting look at the ticks only, whatever the kinds. Tick 0 stands for "not set" where a
// caller says so. Arithmetic saturates at the range's ends instead of failing.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr std::int64_t FileTimeEpochTicks = 504'911'232'000'000'000;  // 1601-01-01

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(Clamp(ticks)), _kind(kind) {}

    // None for a date or time that does not exist (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime UnixEpoch(DateTimeKind kind) { return DateTime(UnixEpochTicks, kind); }
    static DateTime FromSystemClock(std::chrono::system_clock::time_point utc);
    // A UTC file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
    static constexpr DateTime FromFileTimeUtc(std::int64_t fileTime) {
        return DateTime(TimeSpan::SaturatingAdd(fileTime, FileTimeEpochTicks), DateTimeKind::Utc);
    }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    constexpr std::int64_t ToFileTimeUtcTicks() const { return _ticks - FileTimeEpochTicks; }
    // This date as UTC (local and unspecified dates are read as local time), as a file time.
    std::int64_t ToFileTimeUtc() const { return ToUniversalTime().ToFileTimeUtcTicks(); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    // The same kind at 00:00 of the same day.
    constexpr DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }

    // UTC dates stay as they are; local and unspecified ones are read in the zone in force.
    DateTime ToUniversalTime() const;
    // Local dates stay as they are; UTC and unspecified ones are read as UTC.
    DateTime ToLocalTime() const;
    constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

    constexpr DateTime operator+(TimeSpan span) const {
        return DateTime(TimeSpan::SaturatingAdd(_ticks, span.Ticks()), _kind);
    }
    constexpr DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

    // Digits of the calendar fields: "yyyy_MM_dd" with separator "_", "dd/MM/yyyy" with "/".
    std::string FormatYearMonthDay(char separator) const;
    std::string FormatDayMonthYear(char separator) const;
    // yyyy-MM-ddTHH:mm:ss.fffffff, for log lines and test messages.
    std::string ToIsoString() const;

    // Days since 0001-01-01 of a proleptic Gregorian date (no range check).
    static std::int64_t DaysFromCivil(int year, int month, int day);
    static int DaysInMonth(int year, int month);

private:
    static constexpr std::int64_t Clamp(std::int64_t ticks) {
        return ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
    }
    void Civil(int& year, int& month, int& day) const;

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Zarvex::Dates
