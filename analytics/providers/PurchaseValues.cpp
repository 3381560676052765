/*
 * Reads numbers, whole numbers and texts out of loosely typed purchase parameters. The plain
 * readers return nothing for a value that is absent or unfit, and the Require forms build on them,
 * turning those two cases into separate Failure messages. Number and Integer share AsNumber, but
 * Integer first tries exact integer routes, because a double cannot hold every 64-bit value.
 */
#include "analytics/providers/PurchaseValues.h"

#include <any>
#include <charconv>
#include <cmath>

#include "foundation/extensions/ObjectExtension.h"

namespace Zarvex::Analytics {
namespace {

// std::any matches the exact stored type and converts nothing: a stored int is not found as long,
// so AsNumber has to try the types one by one.
template <class T>
bool Take(const std::any& value, double& out) {
    if (value.type() != typeid(T)) return false;
    out = static_cast<double>(std::any_cast<T>(value));
    return true;
}

std::optional<double> ParseInvariant(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12.5" is accepted while "12.5 USD", " 5" and "1,5" are
    // refused. from_chars ignores the locale, which keeps the decimal point fixed.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> AsNumber(const std::any& value) {
    double number = 0;
    // bool and plain char are absent from the list, so they do not count as numbers.
    if (Take<double>(value, number) || Take<float>(value, number) || Take<int>(value, number) ||
        Take<long>(value, number) || Take<long long>(value, number) || Take<unsigned>(value, number) ||
        Take<unsigned long>(value, number) || Take<unsigned long long>(value, number) ||
        Take<short>(value, number) || Take<unsigned short>(value, number) ||
        Take<signed char>(value, number) || Take<unsigned char>(value, number))
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    // Text can arrive as a string, a view or a C string; a null C string leaves this empty.
    std::optional<double> parsed;
    if (auto* text = std::any_cast<std::string>(&value))
        parsed = ParseInvariant(*text);
    else if (auto* view = std::any_cast<std::string_view>(&value))
        parsed = ParseInvariant(*view);
    else if (auto* chars = std::any_cast<const char*>(&value); chars && *chars)
        parsed = ParseInvariant(*chars);
    // from_chars also reads "inf" and "nan", so text needs the same finite check as the numeric
    // types.
    return parsed && std::isfinite(*parsed) ? parsed : std::nullopt;
}

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

}  // namespace

std::optional<double> PurchaseValues::Number(const AnalyticsParameters& parameters, std::string_view key) {
    const std::any* value = parameters.Find(key);
    return value ? AsNumber(*value) : std::nullopt;
}

std::optional<std::int64_t> PurchaseValues::Integer(const AnalyticsParameters& parameters,
                                                    std::string_view key) {
    const std::any* value = parameters.Find(key);
    if (!value) return std::nullopt;
    // Exact for the integer types, whatever their size.
    if (auto* i = std::any_cast<std::int64_t>(value)) return *i;
    // std::int64_t is long on some platforms and long long on others, and std::any keeps the two
    // apart, so both are tried.
    if (auto* ll = std::any_cast<long long>(value)) return static_cast<std::int64_t>(*ll);
    if (auto* text = std::any_cast<std::string>(value)) {
        std::int64_t whole = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), whole);
        // Reading digits directly keeps large values exact: "9007199254740993" would become ...992
        // as a double. Text such as "12.0" stops at the point, fails this test and goes on to
        // AsNumber, which gives 12.
        if (error == std::errc() && end == text->data() + text->size() && !text->empty()) return whole;
    }
    std::optional<double> number = AsNumber(*value);
    // Refuses fractions such as 3.5 and values outside the 64-bit range, whose cast would be
    // undefined. The bounds are -2^63, which fits and is allowed, and 2^63, which is one too large
    // and is refused.
    if (!number || std::trunc(*number) != *number || *number < -9.2233720368547758e18 ||
        *number >= 9.2233720368547758e18)
        return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

std::optional<std::string> PurchaseValues::Text(const AnalyticsParameters& parameters, std::string_view key) {
    const std::any* value = parameters.Find(key);
    return value ? Extensions::ObjectExtension::ToStringInvariantCulture(*value) : std::nullopt;
}

double PurchaseValues::RequireNumber(const AnalyticsParameters& parameters, std::string_view key) {
    // Presence is checked first because Number returns nothing both for a missing key and for an
    // unusable value, and the two need different messages.
    if (!parameters.Has(key)) throw Failure("The purchase report has no " + Quoted(key) + ".");
    auto number = Number(parameters, key);
    if (!number) throw Failure("The purchase report's " + Quoted(key) + " is not a number.");
    return *number;
}

std::int64_t PurchaseValues::RequireInteger(const AnalyticsParameters& parameters, std::string_view key) {
    if (!parameters.Has(key)) throw Failure("The purchase report has no " + Quoted(key) + ".");
    auto whole = Integer(parameters, key);
    if (!whole) throw Failure("The purchase report's " + Quoted(key) + " is not a whole number.");
    return *whole;
}

std::string PurchaseValues::RequireText(const AnalyticsParameters& parameters, std::string_view key) {
    if (!parameters.Has(key)) throw Failure("The purchase report has no " + Quoted(key) + ".");
    auto text = Text(parameters, key);
    if (!text) throw Failure("The purchase report's " + Quoted(key) + " has no text form.");
    return *text;
}

}  // namespace Zarvex::Analytics
