/*
 * Holds a duration as a 64-bit tick count, with conversions to and from floating-point units and
 * arithmetic that stops at the range's ends instead of wrapping. The From functions for units all
 * go through FromScaled, and subtraction is negation followed by the saturating addition.
 */
#pragma once
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

namespace Zarvex::Dates {

// A signed count of 100-nanosecond ticks.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick and saturated at the range's ends.
    static TimeSpan FromSeconds(double seconds) { return FromScaled(seconds, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double milliseconds) {
        return FromScaled(milliseconds, TicksPerMillisecond);
    }
    static TimeSpan FromMinutes(double minutes) { return FromScaled(minutes, TicksPerMinute); }
    static TimeSpan FromHours(double hours) { return FromScaled(hours, TicksPerHour); }
    static TimeSpan FromDays(double days) { return FromScaled(days, TicksPerDay); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    // Beyond 2^53 ticks, about 28 years, the conversion to double can lose single ticks.
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }

    constexpr TimeSpan operator-() const {
        // The minimum has no positive counterpart in 64 bits, and negating it would overflow, so
        // it becomes the maximum.
        return TimeSpan(_ticks == std::numeric_limits<std::int64_t>::min()
                            ? std::numeric_limits<std::int64_t>::max()
                            : -_ticks);
    }
    constexpr TimeSpan operator+(TimeSpan other) const {
        return TimeSpan(SaturatingAdd(_ticks, other._ticks));
    }
    constexpr TimeSpan operator-(TimeSpan other) const { return *this + -other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    static constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
        std::int64_t sum = 0;
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which end was passed.
        if (__builtin_add_overflow(a, b, &sum))
            return b > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
        return sum;
    }

private:
    static TimeSpan FromScaled(double value, std::int64_t ticksPerUnit) {
        double ticks = std::round(value * static_cast<double>(ticksPerUnit));
        // NaN fails both comparisons below and would reach the cast, which is undefined for it; it
        // counts as zero instead.
        if (std::isnan(ticks)) return TimeSpan();
        // The limit is 2^63, one more than the largest tick count, which a double cannot hold
        // exactly. Testing with >= keeps 2^63 itself out of the cast. FromSeconds(1.5) stays far
        // below and gives 15,000,000 ticks.
        if (ticks >= 9.2233720368547758e18) return TimeSpan(std::numeric_limits<std::int64_t>::max());
        if (ticks <= -9.2233720368547758e18) return TimeSpan(std::numeric_limits<std::int64_t>::min());
        return TimeSpan(static_cast<std::int64_t>(ticks));
    }

    std::int64_t _ticks = 0;
};

}  // namespace Zarvex::Dates
