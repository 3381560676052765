#include "foundation/json/JSONNumber.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace Zarvex::Json {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void JSONNumber::AppendNumberText(std::string& out, double value) { AppendNumberText(out, value, 15); }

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
    } else {
        // The general format with that precision is %G in the C locale: invariant, trailing zeros
        // dropped, exponent for e < -5 or e >= precision, at least two exponent digits.
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits).ptr;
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

void JSONNumber::WriteToStringBuilder(std::string& sb, int, int, JSON_TEXTMODE) const { AppendNumberText(sb, _data); }

bool JSONNumber::EqualsNode(const JSONNode& other) const {
    return other.Type() == JSONNodeType::Number && static_cast<const JSONNumber&>(*other.Target())._data == _data;
}

std::size_t JSONNumber::HashCode() const { return std::hash<double>()(_data); }

bool JSONNumber::TryReadNumber(std::string_view text, double& value) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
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
    // Check the shape first: the converter below also takes "inf", "nan" and hexadecimal forms.
    std::size_t i = 0, n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t mantissa = i;
    std::size_t digits = 0;
    bool nonZero = false;
    long firstNonZero = 0;  // decimal exponent of the first significant digit, roughly
    long intDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            if (!point) ++intDigits;
            if (c != '0' && !nonZero) {
                nonZero = true;
                firstNonZero = point ? -static_cast<long>(digits - intDigits) : intDigits;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        std::size_t expDigits = 0;
        for (; i < n && IsDigit(text[i]); ++i, ++expDigits)
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        if (expDigits == 0) return false;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return false;
    double parsed = 0;
    const char* begin = text.data() + mantissa;
    auto result = std::from_chars(begin, text.data() + n, parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large does not read; too small is zero.
        if (nonZero && firstNonZero + exponent > 0) return false;
        parsed = 0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + n) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace Zarvex::Json
