#include "foundation/json/JSONNumber.h"
#include "engine/core/TextReading.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

namespace Zarvex::Json {

namespace {
using Engine::TextReading::IsSpace;
using Engine::TextReading::Trim;
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

namespace {
// Writes significant digits d.ddd times 10^exponent as %G does: fixed for -5 < exponent < 15, else
// d.dddE+xx; trailing zeros dropped.
void Compose(std::string& out, bool negative, char* digits, int count, int exponent) {
    while (count > 1 && digits[count - 1] == '0') --count;
    // Composed locally and appended once.
    char text[48];
    char* w = text;
    if (negative) *w++ = '-';
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            *w++ = '0';
            *w++ = '.';
            for (int k = 0; k < -exponent - 1; ++k) *w++ = '0';
            for (int k = 0; k < count; ++k) *w++ = digits[k];
        } else {
            for (int k = 0; k <= exponent; ++k) *w++ = k < count ? digits[k] : '0';
            if (count > exponent + 1) {
                *w++ = '.';
                for (int k = exponent + 1; k < count; ++k) *w++ = digits[k];
            }
        }
    } else {
        *w++ = digits[0];
        if (count > 1) {
            *w++ = '.';
            for (int k = 1; k < count; ++k) *w++ = digits[k];
        }
        *w++ = 'E';
        *w++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) *w++ = static_cast<char>('0' + magnitude / 100);
        *w++ = static_cast<char>('0' + magnitude / 10 % 10);
        *w++ = static_cast<char>('0' + magnitude % 10);
    }
    out.append(text, static_cast<std::size_t>(w - text));
}

// %.15G straight from the bits for the usual range (decimal exponents -5 to 14 of non-integral
// values): the 15 digits are the exact value times a power of ten, rounded, in 128-bit integers.
// An exact tie between two roundings is left to the other paths.
bool AppendFifteenDigits(std::string& out, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return false;  // subnormal, zero, not finite
    std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int shift = 1075 - biased;  // value = mantissa / 2^shift
    if (shift <= 0 || shift >= 128) return false;
    static constexpr std::uint64_t kPowers[] = {1ull,
                                                10ull,
                                                100ull,
                                                1000ull,
                                                10000ull,
                                                100000ull,
                                                1000000ull,
                                                10000000ull,
                                                100000000ull,
                                                1000000000ull,
                                                10000000000ull,
                                                100000000000ull,
                                                1000000000000ull,
                                                10000000000000ull,
                                                100000000000000ull,
                                                1000000000000000ull,
                                                10000000000000000ull,
                                                100000000000000000ull,
                                                1000000000000000000ull,
                                                10000000000000000000ull};
    // floor(log10(2^e2)), one too low at most; corrected below.
    int exponent = ((biased - 1023) * 78913) >> 18;
    std::uint64_t n = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int k = 14 - exponent;
        if (k < 0 || k > 19) return false;
        unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * kPowers[k];
        unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << shift) - 1);
        unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        n = static_cast<std::uint64_t>(product >> shift);
        if (rest == half) return false;
        if (rest > half) ++n;
        if (n >= kPowers[15]) {
            ++exponent;
        } else if (n < kPowers[14]) {
            --exponent;
        } else {
            char digits[16];
            for (int d = 14; d >= 0; --d) {
                digits[d] = static_cast<char>('0' + n % 10);
                n /= 10;
            }
            Compose(out, bits >> 63, digits, 15, exponent);
            return true;
        }
    }
    return false;
}

// %.15G from the shortest round-trip digits, which is much faster than printing with a precision.
// A decimal of at most 15 digits survives the trip through a double, so when the shortest digits are
// that short they are the 15-digit answer (for normal numbers; subnormals have fewer digits); longer ones are
// rounded to 15 here. The one case that rounding cannot settle (16 digits ending in 5) is left to the exact
// path.
bool AppendFromShortest(std::string& out, double value) {
    char buffer[40];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    char* p = buffer;
    bool negative = *p == '-';
    if (negative) ++p;
    char digits[24];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    bool negativeExponent = p + 1 < end && p[1] == '-';
    for (char* q = p + 2; q < end; ++q) exponent = exponent * 10 + (*q - '0');
    if (negativeExponent) exponent = -exponent;
    if (count > 15) {
        if (count == 16 && digits[15] == '5') return false;
        bool up = digits[15] >= '5';
        count = 15;
        for (int k = 14; up && k >= 0; --k) {
            if (digits[k] == '9') {
                digits[k] = '0';
            } else {
                ++digits[k];
                up = false;
            }
        }
        if (up) {  // 999... rounded to 1000...
            digits[0] = '1';
            for (int k = 1; k < 15; ++k) digits[k] = '0';
            ++exponent;
        }
    }
    Compose(out, negative, digits, count, exponent);
    return true;
}
}  // namespace

void JSONNumber::AppendNumberText(std::string& out, double value) {
    AppendNumberText(out, value, 15);
}

void JSONNumber::AppendNumberText(std::string& out, double value, int significantDigits) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buffer[40];
    char* end;
    double limit = significantDigits >= 15 ? 1e15 : std::pow(10.0, significantDigits);
    if (value == std::trunc(value) && std::fabs(value) < limit) {
        // Whole numbers below the exponent limit are exact in the digits allowed: the common case.
        if (value == 0 && std::signbit(value)) {
            out += "-0";
            return;
        }
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
    } else if (significantDigits == 15 && std::fabs(value) >= std::numeric_limits<double>::min() &&
               (AppendFifteenDigits(out, value) || AppendFromShortest(out, value))) {
        return;
    } else {
        // The general format with that precision is %G in the C locale: invariant, trailing zeros
        // dropped, exponent for e < -4 or e >= precision, at least two exponent digits.
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                            significantDigits)
                  .ptr;
        for (char* p = buffer; p < end; ++p)
            if (*p == 'e') *p = 'E';
    }
    out.append(buffer, end);
}

std::string JSONNumber::Value() const {
    std::string text;
    AppendNumberText(text, _data);
    return text;
}

void JSONNumber::WriteToStringBuilder(std::string& sb, int, int, JSON_TEXTMODE) const {
    AppendNumberText(sb, _data);
}

bool JSONNumber::EqualsNode(const JSONNode& other) const {
    return other.Type() == JSONNodeType::Number &&
           static_cast<const JSONNumber&>(*other.Target())._data == _data;
}

std::size_t JSONNumber::HashCode() const {
    return std::hash<double>()(_data);
}

namespace {
// The full shape check, for the rare texts the converter refuses as out of range: decides between
// too large (does not read) and too small (zero).
bool ReadsAsZero(std::string_view text) {
    std::size_t i = 0, n = text.size();
    long digits = 0, intDigits = 0, firstNonZero = 0;
    bool nonZero = false, point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            if (!point) ++intDigits;
            if (c != '0' && !nonZero) {
                nonZero = true;
                firstNonZero = point ? -(digits - intDigits) : intDigits;
            }
        } else if (c == '.') {
            point = true;
        } else {
            break;
        }
    }
    long exponent = 0;
    bool negativeExponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        for (; i < n && IsDigit(text[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
    return !nonZero || firstNonZero + exponent <= 0;
}
}  // namespace

namespace {
// Digits with an optional point, at most 19 of them, a mantissa of at most 2^53 and at most 22
// digits after the point. The mantissa and the power of ten are then exact doubles, so one division
// rounds correctly and gives what the full converter gives.
// Reads the digits from p on into the mantissa, eight at a time while there are eight (a long
// mantissa may wrap; the caller refuses those by their length).
const char* ReadDigits(const char* p, const char* end, std::uint64_t& mantissa) {
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if constexpr (std::endian::native != std::endian::little) break;
        // All eight are digits when each byte is 0x30..0x39.
        if (((word & 0xF0F0F0F0F0F0F0F0ull) |
             (((word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) != 0x3333333333333333ull)
            break;
        word -= 0x3030303030303030ull;
        word = word * 10 + (word >> 8);
        word = (((word & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
                (((word >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
               32;
        mantissa = mantissa * 100000000 + word;
        p += 8;
    }
    while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
    return p;
}

// The plain decimal from p on: where it stops, or null when it is not one read this way.
const char* ReadPlainDecimal(const char* p, const char* end, double& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* start = p;
    std::uint64_t mantissa = 0;
    p = ReadDigits(p, end, mantissa);
    long fraction = 0;
    bool point = p < end && *p == '.';
    if (point) {
        const char* first = ++p;
        p = ReadDigits(p, end, mantissa);
        fraction = p - first;
    }
    // Past 19 digits the mantissa may have wrapped; the converter decides those.
    if ((p - start) - point > 19 || fraction > 22 || mantissa > (std::uint64_t{1} << 53)) return nullptr;
    value = static_cast<double>(mantissa) / kPowers[fraction];
    return p;
}

bool TryReadPlainDecimal(const char* p, const char* end, double& value) {
    double read;
    if (ReadPlainDecimal(p, end, read) != end) return false;
    value = read;
    return true;
}
}  // namespace

std::size_t JSONNumber::ReadLeadingDecimal(std::string_view text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    bool negative = begin < end && *begin == '-';
    const char* digits = begin + negative;
    if (digits == end || !IsDigit(*digits)) return 0;
    double read;
    const char* stop = ReadPlainDecimal(digits, end, read);
    if (!stop) return 0;
    value = negative ? -read : read;
    return static_cast<std::size_t>(stop - begin);
}

bool JSONNumber::TryReadNumber(std::string_view text, double& value) {
    // White space and the other controls sort below the space: most texts need no trimming.
    if (!text.empty() &&
        (static_cast<unsigned char>(text.front()) <= ' ' || static_cast<unsigned char>(text.back()) <= ' '))
        text = Trim(text);
    if (text.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    // The converter also takes "inf", "nan" and a second sign; a number starts with a digit or ".".
    if (i >= text.size() || !(IsDigit(text[i]) || text[i] == '.')) {
        if (text == "NaN") {
            value = std::nan("");
            return true;
        }
        if (text == "Infinity") {
            value = HUGE_VAL;
            return true;
        }
        if (text == "-Infinity") {
            value = -HUGE_VAL;
            return true;
        }
        return false;
    }
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    double parsed = 0;
    // The common short decimals need no general conversion; a lone "." still goes to the converter.
    if (end - begin > 1 || IsDigit(*begin)) {
        if (TryReadPlainDecimal(begin, end, parsed)) {
            value = negative ? -parsed : parsed;
            return true;
        }
    }
    auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
    if (result.ptr != end) return false;
    if (result.ec == std::errc::result_out_of_range) {
        if (!ReadsAsZero(std::string_view(begin, static_cast<std::size_t>(end - begin)))) return false;
        parsed = 0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace Zarvex::Json
