/*
 * Turns a std::any into text by testing its exact stored type against a fixed list, since std::any
 * converts nothing by itself. A type that matches returns at its test; the rest fall through to
 * the next, down to nothing.
 */
#include "foundation/extensions/ObjectExtension.h"

#include <cstdint>
#include <string_view>

#include "foundation/json/JSONNumber.h"

namespace Zarvex::Extensions {

namespace {
template <class T>
bool TryInteger(const std::any& value, std::string& out) {
    // Asked first because any_cast by value throws on a mismatch; here a mismatch only means
    // trying the next type.
    if (value.type() != typeid(T)) return false;
    out = std::to_string(std::any_cast<T>(value));
    return true;
}
}  // namespace

std::optional<std::string> ObjectExtension::ToStringInvariantCulture(const std::any& value) {
    if (!value.has_value()) return std::nullopt;
    const std::type_info& type = value.type();
    std::string text;
    if (type == typeid(float)) {
        // At 15 digits 0.1f would show the error of its widening, 0.100000001490116; 7 digits give
        // 0.1.
        Json::JSONNumber::AppendNumberText(text, std::any_cast<float>(value), 7);
        return text;
    }
    if (type == typeid(double)) {
        Json::JSONNumber::AppendNumberText(text, std::any_cast<double>(value), 15);
        return text;
    }
    if (type == typeid(bool)) return std::string(std::any_cast<bool>(value) ? "True" : "False");
    if (TryInteger<int>(value, text) || TryInteger<long>(value, text) || TryInteger<long long>(value, text) ||
        TryInteger<unsigned>(value, text) || TryInteger<unsigned long>(value, text) ||
        TryInteger<unsigned long long>(value, text) || TryInteger<short>(value, text) ||
        TryInteger<unsigned short>(value, text) || TryInteger<signed char>(value, text) ||
        TryInteger<unsigned char>(value, text))
        return text;
    if (type == typeid(std::string)) return std::any_cast<const std::string&>(value);
    if (type == typeid(std::string_view)) return std::string(std::any_cast<std::string_view>(value));
    if (type == typeid(const char*)) {
        const char* chars = std::any_cast<const char*>(value);
        return chars ? std::optional<std::string>(chars) : std::nullopt;
    }
    // Plain char, enumerations and other class types end here.
    return std::nullopt;
}

}  // namespace Zarvex::Extensions
