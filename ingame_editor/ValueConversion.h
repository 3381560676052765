#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>

namespace Engine {
class TypeInfo;
}

namespace Zarvex::IngameEditor {

// An enumeration member's value as the rows pass it around: the registered enumeration and the
// integer value (the registry reads and writes enumerations through their number).
struct EnumValueBox {
    const Engine::TypeInfo* type = nullptr;
    std::int64_t value = 0;
    // The value's name, or the number's text when no single name has that value.
    std::string ToString() const;
};

// The editor's conversions between the value types members and parameters use: bool, the eleven
// number types, text and the two- and three-component vectors.
class ValueConversion {
public:
    // The value as `target`: numbers between number types (refused beyond the target's range;
    // fractions round half to even into integers), text to and from numbers and bools, a value
    // already of the type unchanged. Nothing when it does not convert.
    static std::optional<std::any> Convert(const std::any& value, std::type_index target);
    // A value's text: numbers in their shortest form, "True"/"False", vectors "(x, y)", an
    // enumeration's name; "" for none.
    static std::string ToText(const std::any& value);
    // 0 of the type for the numbers, "" for text, false for bool, the zero vector; none otherwise.
    static std::any DefaultValue(std::type_index type);
    static bool IsNumberType(std::type_index type);
};

}  // namespace Zarvex::IngameEditor
