/*
 * Turns text, doubles and integers into a whole-number magnitude with a decimal scale and back,
 * and compares and adds such values. A value holds at most 96 bits while the arithmetic runs in
 * 128, which lets Parse multiply by ten first and test against the limit afterwards. FromString
 * and FromDouble both go through Parse. Parse and TryAdd write their result only on success and
 * never give zero a minus sign.
 */
#include "engine/core/Decimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Engine {
namespace {

using U128 = unsigned __int128;
constexpr U128 kMax = (static_cast<U128>(1) << 96) - 1;
// Up-scaled operands stay below this, so a sum of two never leaves 128 bits.
constexpr U128 kAlignLimit = static_cast<U128>(1) << 126;

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// magnitude × 10^steps, false when it would reach `limit`.
bool ScaleUp(U128& magnitude, int steps, U128 limit) {
    for (int i = 0; i < steps; ++i) {
        // Tested before multiplying, so the product cannot wrap. On false the magnitude keeps the
        // steps already done, so a caller that needs the old value passes a copy.
        if (magnitude > (limit - 1) / 10) return false;
        magnitude *= 10;
    }
    return true;
}

// One decimal place less, rounding half to even.
U128 DivideBy10Rounded(U128 magnitude) {
    U128 quotient = magnitude / 10;
    unsigned remainder = static_cast<unsigned>(magnitude % 10);
    // A tie goes to the even neighbour: 25 gives 2 and 35 gives 4, while 26 gives 3.
    if (remainder > 5 || (remainder == 5 && (quotient & 1) != 0)) ++quotient;
    return quotient;
}

}  // namespace

// Adding 1 before negating keeps the lowest int64 in range: -2^63 becomes 2^63 - 1, and the
// missing 1 is added back in 128 bits.
Decimal::Decimal(std::int64_t value)
    : _magnitude(value < 0 ? static_cast<U128>(-(value + 1)) + 1 : static_cast<U128>(value)),
      _negative(value < 0) {}

Decimal Decimal::MaxValue() {
    return Decimal(kMax, 0, false);
}
Decimal Decimal::MinValue() {
    return Decimal(kMax, 0, true);
}

Decimal::ParseStatus Decimal::Parse(std::string_view text, Decimal& out, char separator) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view whole = text, fraction;
    if (auto at = text.find(separator); at != std::string_view::npos) {
        whole = text.substr(0, at);
        fraction = text.substr(at + 1);
    }
    if (whole.empty() && fraction.empty()) return ParseStatus::Format;
    for (std::string_view part : {whole, fraction})
        for (char c : part)
            if (c < '0' || c > '9') return ParseStatus::Format;

    U128 magnitude = 0;
    for (char c : whole) {
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        // The magnitude was at most 2^96 - 1 before this digit, so ten times that plus 9 still
        // fits 128 bits and the late test is exact.
        if (magnitude > kMax) return ParseStatus::Overflow;
    }
    int scale = 0;
    std::size_t used = 0;
    for (; used < fraction.size() && scale < MaxScale; ++used) {
        U128 next = magnitude * 10 + static_cast<unsigned>(fraction[used] - '0');
        // No further digit fits 96 bits, so a long whole part leaves fewer decimal places and the
        // rest only decides the rounding.
        if (next > kMax) break;
        magnitude = next;
        ++scale;
    }
    if (used < fraction.size()) {
        char first = fraction[used];
        // A 5 is a tie only when nothing but zeros follows, so all the dropped digits count.
        bool restNonZero = fraction.substr(used + 1).find_first_not_of('0') != std::string_view::npos;
        bool up = first > '5' || (first == '5' && (restNonZero || (magnitude & 1) != 0));
        if (up) {
            ++magnitude;
            if (magnitude > kMax) {
                if (scale == 0) return ParseStatus::Overflow;
                // Rounding up from 2^96 - 1 gives 2^96, one too many, so a decimal place is given
                // up: ...50336 at scale 28 becomes ...5034 at scale 27.
                magnitude = DivideBy10Rounded(magnitude);
                --scale;
            }
        }
    }
    out = Decimal(magnitude, scale, negative && magnitude != 0);
    return ParseStatus::Ok;
}

std::optional<Decimal> Decimal::FromString(std::string_view text, char separator) {
    Decimal value;
    if (Parse(text, value, separator) != ParseStatus::Ok) return std::nullopt;
    return value;
}

Decimal Decimal::FromDouble(double value) {
    if (std::isnan(value)) return Decimal();
    // As doubles both limits round to ±2^96, so infinities and everything too large stop here and
    // the rest has a whole part that fits.
    if (value >= 79228162514264337593543950335.0) return MaxValue();
    if (value <= -79228162514264337593543950335.0) return MinValue();
    char buffer[512];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // so 0.1 stays 0.1. It uses '.' whatever the locale, which is Parse's default separator.
    auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    Decimal result;
    if (printed.ec != std::errc() ||
        Parse(std::string_view(buffer, printed.ptr - buffer), result) != ParseStatus::Ok)
        return value < 0 ? MinValue() : MaxValue();
    return result;
}

std::string Decimal::ToString(char separator) const {
    std::string digits;
    U128 rest = _magnitude;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    // Zeros in front guarantee a digit before the separator: 5 at scale 3 grows to 0005 and then
    // 0.005.
    if (_scale > 0) {
        if (digits.size() <= static_cast<std::size_t>(_scale))
            digits.insert(0, static_cast<std::size_t>(_scale) + 1 - digits.size(), '0');
        digits.insert(digits.end() - _scale, separator);
    }
    if (IsNegative()) digits.insert(digits.begin(), '-');
    return digits;
}

double Decimal::ToDouble() const {
    double value = static_cast<double>(_magnitude) / std::pow(10.0, _scale);
    return IsNegative() ? -value : value;
}

Decimal Decimal::Negated() const {
    return Decimal(_magnitude, _scale, !_negative && _magnitude != 0);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    int signA = a.IsNegative() ? -1 : (a.IsZero() ? 0 : 1);
    int signB = b.IsNegative() ? -1 : (b.IsZero() ? 0 : 1);
    if (signA != signB) return signA < signB ? -1 : 1;
    if (signA == 0) return 0;
    U128 ma = a._magnitude, mb = b._magnitude;
    int order = 0;  // of the magnitudes
    if (a._scale < b._scale) {
        // Not fitting 128 bits means more than the other side's 96-bit magnitude, so the failure
        // itself decides the order.
        if (!ScaleUp(ma, b._scale - a._scale, ~static_cast<U128>(0))) order = 1;
    } else if (b._scale < a._scale) {
        if (!ScaleUp(mb, a._scale - b._scale, ~static_cast<U128>(0))) order = -1;
    }
    if (order == 0) order = ma < mb ? -1 : (ma > mb ? 1 : 0);
    return signA > 0 ? order : -order;
}

bool Decimal::TryAdd(const Decimal& a, const Decimal& b, Decimal& out) {
    U128 ma = a._magnitude, mb = b._magnitude;
    int sa = a._scale, sb = b._scale;
    // Bring both to one scale: the finer one is rounded when the coarser cannot be scaled up.
    while (sa != sb) {
        if (sa < sb) {
            // Scales a copy because a failed ScaleUp leaves a partly scaled value. After a failure
            // the finer side loses one place and the loop tries a smaller gap. A 96-bit magnitude
            // times 10^9 stays below 2^126, so gaps of up to 9 places are exact.
            U128 scaled = ma;
            if (ScaleUp(scaled, sb - sa, kAlignLimit)) {
                ma = scaled;
                sa = sb;
            } else {
                mb = DivideBy10Rounded(mb);
                --sb;
            }
        } else {
            U128 scaled = mb;
            if (ScaleUp(scaled, sa - sb, kAlignLimit)) {
                mb = scaled;
                sb = sa;
            } else {
                ma = DivideBy10Rounded(ma);
                --sa;
            }
        }
    }
    bool negA = a.IsNegative(), negB = b.IsNegative();
    U128 sum;
    bool negative;
    if (negA == negB) {
        sum = ma + mb;
        negative = negA;
    } else if (ma >= mb) {
        sum = ma - mb;
        negative = negA;
    } else {
        sum = mb - ma;
        negative = negB;
    }
    int scale = sa;
    // The sum keeps the finer scale while it fits, so 1.5 + 1.50 gives 3.00. Otherwise places are
    // dropped until it fits or none are left.
    while (sum > kMax && scale > 0) {
        sum = DivideBy10Rounded(sum);
        --scale;
    }
    if (sum > kMax) return false;
    out = Decimal(sum, scale, negative && sum != 0);
    return true;
}

}  // namespace Engine
