/*
 * Converts between a count of 100 ns ticks since 0001-01-01 and calendar dates, local time, UTC
 * and text. DaysFromCivil and Civil are inverses and carry the calendar arithmetic; FromParts
 * builds on the first, the date getters and formatters on the second. Zone changes go through the
 * C library, which works in whole seconds, so the code around those calls takes care of fractions
 * and of instants before 1970.
 */
#include "foundation/dates/DateTime.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace Zarvex::Dates {

namespace {

// Floor division, for instants before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // For -1 / 100 the quotient is 0 with a remainder of -1; the signs differ, so the result is
    // -1.
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

// Days from 0001-01-01 to the given date. For 0001-01-01 itself the shifted year is 0 and the
// month index 10, so doy is 306 and the result 306 - 306 = 0. The parts are not checked here;
// FromParts does that first.
std::int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    // Counted from 0000-03-01 so that the leap day ends each cycle year.
    std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    // The month index counts from March = 0, and the fraction gives the days before that month: 31
    // for April (155 / 5) and 61 for May (308 / 5, cut).
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0000-03-01 is 306 days before 0001-01-01.
    return era * 146097 + doe - 306;
}

// Gives 0 for an impossible month, and keeps the century rule: 1900 has 28 days in February, 2000
// has 29.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

void DateTime::Civil(int& year, int& month, int& day) const {
    std::int64_t z = _ticks / TimeSpan::TicksPerDay + 306;
    std::int64_t era = z / 146097;
    std::int64_t doe = z - era * 146097;
    // The corrections keep the last day of a leap cycle in its own year. Day 1460 is a 29
    // February: (1460 - 1) / 365 gives 3, where plain division would give 4.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Indexes 0 to 9 are March to December; 10 and 11 are January and February, which belong to
    // the next calendar year, hence the 1 added below.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // The month is tested before DaysInMonth is asked, and the day against that month's real
    // length, so 29 February 2023 is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    std::int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay +
                         hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                         second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point utc) {
    // Rounded down to whole 100 ns ticks, also for instants before 1970.
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(utc.time_since_epoch()).count();
    return DateTime(TimeSpan::SaturatingAdd(UnixEpochTicks, FloorDiv(sinceEpoch, 100)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    std::int64_t sinceEpoch = _ticks - UnixEpochTicks;
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, TimeSpan::TicksPerSecond));
    ::tzset();
    std::tm local{};
    // When the C library cannot place the instant, the ticks stay as they are and only the kind
    // changes.
    if (!::localtime_r(&seconds, &local)) return DateTime(_ticks, DateTimeKind::Local);
    return DateTime(TimeSpan::SaturatingAdd(
                        _ticks, static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond),
                    DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    int y, m, d;
    Civil(y, m, d);
    std::tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = m - 1;
    local.tm_mday = d;
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    // Lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    ::tzset();
    // mktime also returns -1 for the valid instant one second before 1970, so only errno, cleared
    // beforehand, tells a failure apart.
    errno = 0;
    std::time_t seconds = ::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) {
        return DateTime(_ticks, DateTimeKind::Utc);  // outside what the C library can place: read as UTC
    }
    // mktime knows only whole seconds; the part below a second is added back here.
    std::int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
    return DateTime(UnixEpochTicks + static_cast<std::int64_t>(seconds) * TimeSpan::TicksPerSecond + fraction,
                    DateTimeKind::Utc);
}

// With '_', 5 March 2021 gives "2021_03_05", the shape that ParseLegacyInstallDate reads first.
std::string DateTime::FormatYearMonthDay(char separator) const {
    int y, m, d;
    Civil(y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", y, separator, m, separator, d);
    return text;
}

std::string DateTime::FormatDayMonthYear(char separator) const {
    int y, m, d;
    Civil(y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", d, separator, m, separator, y);
    return text;
}

// The seven decimals are the ticks within the second, so half a second prints as .5000000. No zone
// mark is written, so the text does not tell UTC from local time.
std::string DateTime::ToIsoString() const {
    int y, m, d;
    Civil(y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d, Hour(), Minute(),
                  Second(), static_cast<long long>(_ticks % TimeSpan::TicksPerSecond));
    return text;
}

}  // namespace Zarvex::Dates
