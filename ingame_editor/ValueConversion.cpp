/*
 * Converts type-erased values between numbers, text and bools, and renders them as text. Convert
 * hands back a value that already has the target type; for a number target, ForNumberType turns
 * the runtime type into a template argument and ConvertTo picks the path for a text, bool or
 * number source. Number sources are first widened into the Number variant, so no pair of types
 * needs code of its own. A refusal travels back as an empty optional, and no state is kept between
 * calls.
 */
#include "ingame_editor/ValueConversion.h"

#include <charconv>
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <type_traits>
#include <variant>

#include "engine/core/Decimal.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/ValueTraits.h"
#include "foundation/extensions/StringExtensions.h"

namespace Zarvex::IngameEditor {
namespace {

using Extensions::StringExtensions;

// Without a precision, to_chars writes the shortest text that reads back as the same value,
// whatever the locale: 0.1f gives "0.1". The buffer has room to spare, as a 64-bit integer takes
// at most 20 characters and a double in this form 24.
template <class T>
std::string NumberText(T value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// The unwrapping is needed: returning the optional directly would build an any that holds an
// optional<Decimal>, and an empty input would look like a successful conversion.
std::optional<std::any> AsAny(const std::optional<Engine::Decimal>& value) {
    if (!value) return std::nullopt;
    return std::any(*value);
}

// A number read from an any, widest form first.
using Number = std::variant<std::int64_t, std::uint64_t, double, Engine::Decimal>;

// Unsigned types keep a case of their own because the upper half of uint64 does not fit int64. The
// type comparison is exact, so a bool, text or an EnumValueBox is no number here and gives
// nothing.
std::optional<Number> ReadNumber(const std::any& value) {
    const std::type_info& t = value.type();
    if (t == typeid(std::int8_t)) return std::int64_t(std::any_cast<std::int8_t>(value));
    if (t == typeid(std::int16_t)) return std::int64_t(std::any_cast<std::int16_t>(value));
    if (t == typeid(std::int32_t)) return std::int64_t(std::any_cast<std::int32_t>(value));
    if (t == typeid(std::int64_t)) return std::any_cast<std::int64_t>(value);
    if (t == typeid(std::uint8_t)) return std::uint64_t(std::any_cast<std::uint8_t>(value));
    if (t == typeid(std::uint16_t)) return std::uint64_t(std::any_cast<std::uint16_t>(value));
    if (t == typeid(std::uint32_t)) return std::uint64_t(std::any_cast<std::uint32_t>(value));
    if (t == typeid(std::uint64_t)) return std::any_cast<std::uint64_t>(value);
    if (t == typeid(float)) return double(std::any_cast<float>(value));
    if (t == typeid(double)) return std::any_cast<double>(value);
    if (t == typeid(Engine::Decimal)) return std::any_cast<Engine::Decimal>(value);
    return std::nullopt;
}

// Each source form is range-checked before its cast, so a number that does not fit is refused
// rather than clamped or wrapped: for uint8, 255 passes and 300 gives nothing.
template <class I>
std::optional<std::any> ToInteger(const Number& number) {
    using L = std::numeric_limits<I>;
    if (auto* s = std::get_if<std::int64_t>(&number)) {
        // Unsigned targets need the sign test first: -1 cast to uint64 is 2^64 - 1, which is not
        // above the uint64 maximum and would pass the second test.
        if constexpr (std::is_signed_v<I>) {
            if (*s < L::min() || *s > L::max()) return std::nullopt;
        } else if (*s < 0 || static_cast<std::uint64_t>(*s) > L::max()) {
            return std::nullopt;
        }
        return std::any(static_cast<I>(*s));
    }
    if (auto* u = std::get_if<std::uint64_t>(&number)) {
        if (*u > static_cast<std::uint64_t>(L::max())) return std::nullopt;
        return std::any(static_cast<I>(*u));
    }
    double d = std::holds_alternative<double>(number) ? std::get<double>(number)
                                                      : std::get<Engine::Decimal>(number).ToDouble();
    // NaN has to be stopped here, since it compares false with both limits below and would reach
    // the cast, which is undefined for it.
    if (!std::isfinite(d)) return std::nullopt;
    d = std::nearbyint(d);  // half to even under the default rounding mode
    // The test follows the rounding, so for uint8 255.4 becomes 255 and passes, while 255.5
    // becomes 256 and is refused. The upper bound is exclusive because the int64 maximum rounds up
    // to 2^63 as a double; adding 1.0 leaves it there, and >= then refuses 2^63 itself.
    if (d < static_cast<double>(L::min()) || d >= static_cast<double>(L::max()) + 1.0) return std::nullopt;
    return std::any(static_cast<I>(d));
}

// Picks the route by target: integers go through the range checks of ToInteger, Decimal takes the
// most direct form the source offers, and float and double go by way of double.
template <class T>
std::optional<std::any> FromNumber(const Number& number) {
    if constexpr (std::is_integral_v<T>) {
        return ToInteger<T>(number);
    } else if constexpr (std::is_same_v<T, Engine::Decimal>) {
        if (auto* dec = std::get_if<Engine::Decimal>(&number)) return std::any(*dec);
        if (auto* s = std::get_if<std::int64_t>(&number)) return std::any(Engine::Decimal(*s));
        // An unsigned source goes through its decimal digits. The text stays empty for any other
        // source, which marks the double case below.
        std::string text = std::holds_alternative<std::uint64_t>(number)
                               ? NumberText(std::get<std::uint64_t>(number))
                               : std::string();
        if (!text.empty()) return AsAny(Engine::Decimal::FromString(text));
        // Only a double can be left at this point, as the other three forms have returned, so
        // std::get does not throw.
        double d = std::get<double>(number);
        // NaN, infinities and magnitudes beyond this limit are refused before FromDouble sees
        // them.
        if (!std::isfinite(d) || std::fabs(d) > 7.9228162514264337593543950335e28) return std::nullopt;
        return std::any(Engine::Decimal::FromDouble(d));
    } else {
        double d = std::visit(
            [](const auto& n) -> double {
                if constexpr (std::is_same_v<std::decay_t<decltype(n)>, Engine::Decimal>)
                    return n.ToDouble();
                else
                    return static_cast<double>(n);
            },
            number);
        if constexpr (std::is_same_v<T, float>) {
            // Only finite numbers are refused for size: 1e39 gives nothing, whereas an infinity or
            // NaN passes through as the float of the same kind.
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        }
        return std::any(static_cast<T>(d));
    }
}

template <class T>
std::optional<std::any> FromText(const std::string& text) {
    if constexpr (std::is_same_v<T, Engine::Decimal>) {
        return AsAny(Engine::Decimal::FromString(text));
    } else {
        try {
            // Parse reports unreadable text by throwing; the catch turns that into an empty
            // result, the form in which the other conversions report a refusal.
            return std::any(StringExtensions::Parse<T>(text));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
}

template <class T>
std::optional<std::any> ConvertTo(const std::any& value) {
    if (value.type() == typeid(T)) return value;
    if (const auto* text = std::any_cast<std::string>(&value)) return FromText<T>(*text);
    // ReadNumber does not know bool, so true and false enter the number path here as 1 and 0.
    if (const auto* flag = std::any_cast<bool>(&value))
        return FromNumber<T>(Number(std::int64_t(*flag ? 1 : 0)));
    if (auto number = ReadNumber(value)) return FromNumber<T>(*number);
    return std::nullopt;
}

// Calls f with a zero of the number type that matches and returns true, or returns false without
// calling it. The argument carries the type into a generic lambda: for a uint16_t target,
// decltype(zero) in Convert is uint16_t. A new number type needs a line here and one in
// ReadNumber.
template <class F>
bool ForNumberType(std::type_index type, F&& f) {
    if (type == typeid(std::int8_t)) return f(std::int8_t{}), true;
    if (type == typeid(std::uint8_t)) return f(std::uint8_t{}), true;
    if (type == typeid(std::int16_t)) return f(std::int16_t{}), true;
    if (type == typeid(std::uint16_t)) return f(std::uint16_t{}), true;
    if (type == typeid(std::int32_t)) return f(std::int32_t{}), true;
    if (type == typeid(std::uint32_t)) return f(std::uint32_t{}), true;
    if (type == typeid(std::int64_t)) return f(std::int64_t{}), true;
    if (type == typeid(std::uint64_t)) return f(std::uint64_t{}), true;
    if (type == typeid(float)) return f(float{}), true;
    if (type == typeid(double)) return f(double{}), true;
    if (type == typeid(Engine::Decimal)) return f(Engine::Decimal{}), true;
    return false;
}

}  // namespace

std::string EnumValueBox::ToString() const {
    if (type) {
        // An empty name falls through to the number, as does a box whose type is null.
        std::string name = type->EnumName(value);
        if (!name.empty()) return name;
    }
    return std::to_string(value);
}

std::optional<std::any> ValueConversion::Convert(const std::any& value, std::type_index target) {
    if (!value.has_value()) return std::nullopt;
    if (std::type_index(value.type()) == target) return value;
    std::optional<std::any> result;
    // A number target returns here even when the result is empty, so a refused conversion does not
    // go on to the text and bool cases.
    if (ForNumberType(target, [&](auto zero) { result = ConvertTo<decltype(zero)>(value); })) return result;
    // A text target accepts whatever value is present, including types for which ToText has only
    // the type's name.
    if (target == typeid(std::string)) return std::any(ToText(value));
    if (target == typeid(bool)) {
        if (const auto* text = std::any_cast<std::string>(&value)) {
            // Just these four spellings are read. The text "1" does not convert to bool, although
            // the number 1 does.
            if (*text == "True" || *text == "true") return std::any(true);
            if (*text == "False" || *text == "false") return std::any(false);
            return std::nullopt;
        }
        if (auto number = ReadNumber(value)) {
            // Everything but zero is true, NaN included, since NaN != 0 holds.
            bool nonZero = std::visit(
                [](const auto& n) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(n)>, Engine::Decimal>)
                        return !n.IsZero();
                    else
                        return n != 0;
                },
                *number);
            return std::any(nonZero);
        }
    }
    return std::nullopt;
}

std::string ValueConversion::ToText(const std::any& value) {
    if (!value.has_value()) return {};
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* v2 = std::any_cast<glm::vec2>(&value))
        return "(" + NumberText(v2->x) + ", " + NumberText(v2->y) + ")";
    if (const auto* v3 = std::any_cast<glm::vec3>(&value))
        return "(" + NumberText(v3->x) + ", " + NumberText(v3->y) + ", " + NumberText(v3->z) + ")";
    if (const auto* e = std::any_cast<EnumValueBox>(&value)) return e->ToString();
    if (const auto* dec = std::any_cast<Engine::Decimal>(&value)) return dec->ToString();
    // A JSON string is taken without its quotes, which dump() would add; other JSON is written as
    // JSON text.
    if (const auto* json = std::any_cast<Engine::OrderedJson>(&value))
        return json->is_string() ? json->get<std::string>() : json->dump();
    if (auto number = ReadNumber(value)) {
        // ReadNumber has widened the float to double, and 0.1f would then print as
        // 0.10000000149011612. Going back to the original float keeps "0.1".
        if (value.type() == typeid(float)) return NumberText(std::any_cast<float>(value));
        return std::visit(
            [](const auto& n) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(n)>, Engine::Decimal>)
                    return n.ToString();
                else
                    return NumberText(n);
            },
            *number);
    }
    // The last resort is implementation-defined text, fit for a message but not for parsing.
    return value.type().name();
}

std::any ValueConversion::DefaultValue(std::type_index type) {
    std::any result;
    if (ForNumberType(type, [&](auto zero) { result = zero; })) return result;
    if (type == typeid(std::string)) return std::string();
    if (type == typeid(bool)) return false;
    if (type == typeid(glm::vec2)) return glm::vec2(0.0f);
    if (type == typeid(glm::vec3)) return glm::vec3(0.0f);
    // Other types, EnumValueBox among them, get an empty any, which Convert answers with nothing
    // and ToText with "".
    return {};
}

// Runs the shared type list with a function that does nothing, so the answer agrees with what
// Convert treats as a number.
bool ValueConversion::IsNumberType(std::type_index type) {
    return ForNumberType(type, [](auto) {});
}

}  // namespace Zarvex::IngameEditor
