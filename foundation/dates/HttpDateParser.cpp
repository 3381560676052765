/*
 * Turns the text of an HTTP date into a UTC DateTime. Parse trims the text and tries one function
 * per date form until one gives a date. Each function runs its own Reader from the start of the
 * text, must reach the end, and hands the fields to Build. A mismatch or an impossible date gives
 * an empty optional, and no state is kept between calls.
 */
#include "foundation/dates/HttpDateParser.h"

#include <array>

#include "engine/core/TextReading.h"

namespace Zarvex::Dates {

namespace {

constexpr std::array<std::string_view, 7> ShortDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> LongDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A cursor over the text; every read checks the end.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _at == _text.size(); }
    bool Literal(std::string_view expected) {
        // substr shortens a piece that would run past the end, so a cut-off text simply fails to
        // compare equal.
        if (_text.substr(_at, expected.size()) != expected) return false;
        _at += expected.size();
        return true;
    }
    // On failure the cursor stays where it was, but value may already be overwritten.
    bool Digits(size_t count, int& value) {
        if (_at + count > _text.size()) return false;
        value = 0;
        for (size_t i = 0; i < count; ++i) {
            char c = _text[_at + i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        _at += count;
        return true;
    }
    template <size_t N>
    bool OneOf(const std::array<std::string_view, N>& names, int& index) {
        // The first match is enough, because no name in a table is the beginning of another.
        for (size_t i = 0; i < N; ++i) {
            if (_text.substr(_at, names[i].size()) == names[i]) {
                _at += names[i].size();
                index = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
    // hh:mm:ss
    bool Time(int& hour, int& minute, int& second) {
        return Digits(2, hour) && Literal(":") && Digits(2, minute) && Literal(":") && Digits(2, second);
    }

private:
    std::string_view _text;
    size_t _at = 0;
};

std::string_view Trim(std::string_view text) {
    return Engine::TextReading::Trim(text, " \t");
}

std::optional<DateTime> Build(int year, int month, int day, int hour, int minute, int second) {
    // A leap second is read as the last second of its minute.
    if (second == 60) second = 59;
    // The forms check digits only; FromParts refuses impossible fields such as hour 24.
    return DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

std::optional<DateTime> ImfFixdate(std::string_view text) {
    Reader r(text);
    int weekday, day, month, year, hour, minute, second;
    // The chain stops at the first mismatch, so all fields are set once the body runs. The weekday
    // must be a known name but is not compared with the date.
    if (r.OneOf(ShortDays, weekday) && r.Literal(", ") && r.Digits(2, day) && r.Literal(" ") &&
        r.OneOf(Months, month) && r.Literal(" ") && r.Digits(4, year) && r.Literal(" ") &&
        r.Time(hour, minute, second) && r.Literal(" GMT") && r.AtEnd()) {
        return Build(year, month + 1, day, hour, minute, second);
    }
    return std::nullopt;
}

std::optional<DateTime> Rfc850(std::string_view text, int referenceYear) {
    Reader r(text);
    int weekday, day, month, shortYear, hour, minute, second;
    if (r.OneOf(LongDays, weekday) && r.Literal(", ") && r.Digits(2, day) && r.Literal("-") &&
        r.OneOf(Months, month) && r.Literal("-") && r.Digits(2, shortYear) && r.Literal(" ") &&
        r.Time(hour, minute, second) && r.Literal(" GMT") && r.AtEnd()) {
        // The two digits first go into the reference year's century. With reference year 2024, 94
        // gives 2094, more than 50 years ahead, and becomes 1994; 74 gives 2074 and stays.
        int year = referenceYear - referenceYear % 100 + shortYear;
        if (year > referenceYear + 50) year -= 100;
        return Build(year, month + 1, day, hour, minute, second);
    }
    return std::nullopt;
}

std::optional<DateTime> AscTime(std::string_view text) {
    Reader r(text);
    int weekday, day, month, year, hour, minute, second;
    // One blank after the month is the separator; a second one can only pad a one-digit day.
    if (!r.OneOf(ShortDays, weekday) || !r.Literal(" ") || !r.OneOf(Months, month) || !r.Literal(" "))
        return std::nullopt;
    // The day is two digits or a blank and one digit.
    if (!(r.Literal(" ") ? r.Digits(1, day) : r.Digits(2, day))) return std::nullopt;
    if (r.Literal(" ") && r.Time(hour, minute, second) && r.Literal(" ") && r.Digits(4, year) && r.AtEnd()) {
        return Build(year, month + 1, day, hour, minute, second);
    }
    return std::nullopt;
}

}  // namespace

std::optional<DateTime> HttpDateParser::Parse(std::string_view text, int referenceYear) {
    // The length is checked before trimming, so outer blanks count towards the limit.
    if (text.size() > MaxLength) return std::nullopt;
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    // The order does not affect the result: the forms already differ right after the weekday, as
    // in "Sun,", "Sunday," and "Sun ".
    if (auto date = ImfFixdate(text)) return date;
    if (auto date = Rfc850(text, referenceYear)) return date;
    return AscTime(text);
}

}  // namespace Zarvex::Dates
