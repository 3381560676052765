#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A 128-bit decimal number: a 96-bit magnitude, a sign and a scale of 0 to 28 decimal places
// (value = ±magnitude / 10^scale). Exact for money-like amounts; the scale is kept, so "1.50"
// stays "1.50". Arithmetic reports an overflow instead of wrapping.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    Decimal(std::int64_t value);  // NOLINT: numbers convert implicitly, as literals do

    // ±(2^96 − 1).
    static Decimal MaxValue();
    static Decimal MinValue();

    enum class ParseStatus { Ok, Format, Overflow };
    // Optional sign, digits, an optional '.' (`separator`) and more digits; surrounding blanks are
    // allowed. Fraction digits beyond 28 round half to even; a whole part beyond 96 bits overflows.
    static ParseStatus Parse(std::string_view text, Decimal& out, char separator = '.');
    static std::optional<Decimal> FromString(std::string_view text, char separator = '.');
    // The nearest decimal of the double's shortest text, saturated at the limits; NaN gives 0.
    static Decimal FromDouble(double value);

    // Digits with the scale's decimal places ("-12.50"); "0" for zero at scale 0.
    std::string ToString(char separator = '.') const;
    double ToDouble() const;

    // False (and `out` untouched) when the exact sum does not fit 96 bits even at scale 0.
    static bool TryAdd(const Decimal& a, const Decimal& b, Decimal& out);
    Decimal Negated() const;

    bool IsZero() const { return _magnitude == 0; }
    bool IsNegative() const { return _negative && _magnitude != 0; }
    int Scale() const { return _scale; }

    // Numeric comparison across scales (1.5 == 1.50).
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return Compare(a, b) < 0; }
    friend bool operator>(const Decimal& a, const Decimal& b) { return Compare(a, b) > 0; }
    static int Compare(const Decimal& a, const Decimal& b);

private:
    using U128 = unsigned __int128;
    static constexpr U128 MaxMagnitude = (static_cast<U128>(1) << 96) - 1;

    Decimal(U128 magnitude, int scale, bool negative)
        : _magnitude(magnitude), _scale(scale), _negative(negative) {}

    U128 _magnitude = 0;  // below 2^96
    int _scale = 0;
    bool _negative = false;
};

}  // namespace Engine
