#pragma once
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zarvex::Extensions {

// The reading failures: a text that is not a number of the type, and one beyond its range.
class ParseFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
class ParseOverflowError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Reads values from text in the device's number format (only the decimal separator matters: group
// separators are not taken).
class StringExtensions {
public:
    // The device's decimal separator; the platform's localisation sets it, "." until then.
    static void SetDecimalSeparator(char separator) { DecimalSeparator() = separator; }

    // The value read; a type without a text conversion gives its default; reading errors throw.
    template <class T>
    static T Parse(std::string_view input) {
        if constexpr (!Convertible<T>) {
            return T{};
        } else {
            return Read<T>(input);
        }
    }

    // True with the value when it reads, or with the type's limit when it is out of range (the
    // minimum for a text that begins with "-"); false with the default otherwise.
    template <class T>
    static bool TryParse(std::string_view input, T& result) {
        result = T{};
        if constexpr (!Convertible<T>) {
            return false;
        } else {
            try {
                result = Read<T>(input);
                return true;
            } catch (const ParseOverflowError&) {
                if constexpr (std::is_arithmetic_v<T>) {
                    bool negative = !input.empty() && input.front() == '-';
                    result = negative ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
                }
                return true;
            } catch (const ParseFormatError&) {
                return false;
            }
        }
    }

private:
    template <class T>
    static constexpr bool Convertible = (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                                         !std::is_same_v<T, char>) ||
                                        std::is_same_v<T, std::string>;

    static char& DecimalSeparator() {
        static char separator = '.';
        return separator;
    }

    static std::string_view Trim(std::string_view text) {
        auto space = [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        };
        while (!text.empty() && space(text.front())) text.remove_prefix(1);
        while (!text.empty() && space(text.back())) text.remove_suffix(1);
        return text;
    }

    template <class T>
    static T Read(std::string_view input) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(input);
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger<T>(Trim(input));
        } else {
            return ReadFloat<T>(Trim(input));
        }
    }

    template <class T>
    static T ReadInteger(std::string_view text) {
        if (text.empty()) throw ParseFormatError("empty text");
        std::string_view hex;
        if (text.front() == '#')
            hex = text.substr(1);
        else if (text.size() >= 2 && ((text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) ||
                                      (text[0] == '&' && (text[1] == 'h' || text[1] == 'H'))))
            hex = text.substr(2);
        if (hex.data() != nullptr) {
            // Hexadecimal digits are the type's bits, as the two's complement for signed types.
            using U = std::make_unsigned_t<T>;
            U bits = 0;
            if (hex.empty()) throw ParseFormatError("no hexadecimal digits");
            auto r = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
            if (r.ec == std::errc::result_out_of_range) throw ParseOverflowError("value out of range");
            if (r.ec != std::errc() || r.ptr != hex.data() + hex.size())
                throw ParseFormatError("not hexadecimal");
            return static_cast<T>(bits);
        }
        std::string_view digits = text;
        if (digits.front() == '+') {
            digits.remove_prefix(1);
            if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
                throw ParseFormatError("not a number");
        }
        T value{};
        if (std::is_unsigned_v<T> && !digits.empty() && digits.front() == '-') {
            // A negative text for an unsigned type: zero reads, anything else is out of range.
            std::string_view rest = digits.substr(1);
            if (rest.empty() || rest.find_first_not_of("0123456789") != std::string_view::npos)
                throw ParseFormatError("not a number");
            if (rest.find_first_not_of('0') == std::string_view::npos) return T{};
            throw ParseOverflowError("value out of range");
        }
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
        if (r.ptr != digits.data() + digits.size() || digits.empty()) {
            throw ParseFormatError("not a number");
        }
        if (r.ec == std::errc::result_out_of_range) throw ParseOverflowError("value out of range");
        if (r.ec != std::errc()) throw ParseFormatError("not a number");
        return value;
    }

    template <class T>
    static T ReadFloat(std::string_view text) {
        if (text.empty()) throw ParseFormatError("empty text");
        std::string local(text);
        char separator = DecimalSeparator();
        for (char& c : local) {
            if (c == separator)
                c = '.';
            else if (c == '.')
                throw ParseFormatError("not a number in this culture");
        }
        std::string_view view = local;
        if (!view.empty() && view.front() == '+') view.remove_prefix(1);
        std::size_t first = !view.empty() && view.front() == '-' ? 1 : 0;
        if (view.size() <= first || !((view[first] >= '0' && view[first] <= '9') || view[first] == '.'))
            throw ParseFormatError("not a number");
        double value = 0;
        auto r = std::from_chars(view.data(), view.data() + view.size(), value, std::chars_format::general);
        if (r.ptr != view.data() + view.size()) throw ParseFormatError("not a number");
        if (r.ec == std::errc::result_out_of_range) {
            // Tiny magnitudes read as zero, large ones overflow.
            auto e = view.find_first_of("eE");
            if (e != std::string_view::npos && view.substr(e + 1).starts_with('-')) return T{};
            throw ParseOverflowError("value out of range");
        }
        if (r.ec != std::errc()) throw ParseFormatError("not a number");
        if (std::is_same_v<T, float> &&
            (value > std::numeric_limits<float>::max() || value < std::numeric_limits<float>::lowest()))
            throw ParseOverflowError("value out of range");
        return static_cast<T>(value);
    }
};

}  // namespace Zarvex::Extensions
