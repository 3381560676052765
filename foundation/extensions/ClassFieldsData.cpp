/*
 * Holds one inspected member as a type name plus typed slots, and turns it into a value or a line
 * of text. SetValue, GetValue and ToString each ask SelectedSlot which slot the type name stands
 * for, so they agree on where the value lives as long as _type is unchanged. _otherTypes keeps the
 * raw value beside the slot and doubles as the null flag: while it is empty, the slots are not
 * read.
 */
#include "foundation/extensions/ClassFieldsData.h"

#include <optional>

#include "foundation/extensions/IntrospectionExtensions.h"
#include "foundation/extensions/ObjectExtension.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/utils/TypesGetter.h"

namespace Zarvex::Extensions {

namespace {
// std::any_cast matches the exact stored type and converts nothing: a double 2.0 offered to a
// float slot returns false and leaves the slot untouched.
template <class T>
bool Take(const std::any& value, T& slot) {
    if (const T* typed = std::any_cast<T>(&value)) {
        slot = *typed;
        return true;
    }
    return false;
}

// Any integer held by the value, for the enumeration slot.
std::optional<std::int64_t> AnyInteger(const std::any& value) {
    // Three exact types are tried in turn, and each fits 64 bits without loss: a uint32 4294967295
    // keeps its value instead of turning into -1. Anything else gives nullopt, and the enum slot
    // then keeps its old integer.
    std::int64_t out = 0;
    int i32 = 0;
    std::uint32_t u32 = 0;
    if (Take(value, out)) return out;
    if (Take(value, i32)) return i32;
    if (Take(value, u32)) return u32;
    return std::nullopt;
}

std::string FloatText(double value, int digits) {
    std::string text;
    Json::JSONNumber::AppendNumberText(text, value, digits);
    return text;
}
}  // namespace

ClassFieldsData::ClassFieldsData(std::string name, const std::any& value, std::string typeName,
                                 const Engine::TypeRegistry& registry)
    : name(std::move(name)), _type(std::move(typeName)), _registry(&registry) {
    // The slot is chosen from _type and _registry, so both must be set before this call.
    SetValue(value);
}

const Engine::TypeInfo* ClassFieldsData::type() const {
    return IntrospectionExtensions::GetTypeFromString(_type, *_registry);
}

ClassFieldsData::Slot ClassFieldsData::SelectedSlot() const {
    static const std::pair<const char*, Slot> builtIn[] = {
        {"int", Slot::Int},   {"float", Slot::Float},     {"double", Slot::Double},
        {"long", Slot::Long}, {"uint", Slot::UInt},       {"string", Slot::String},
        {"bool", Slot::Bool}, {"Vector2", Slot::Vector2}, {"Vector3", Slot::Vector3},
    };
    for (const auto& [typeName, slot] : builtIn)
        if (_type == typeName) return slot;
    const Engine::TypeInfo* registered = type();
    if (registered && registered->IsEnum()) return Slot::Enum;
    if (IntrospectionExtensions::IsEngineObject(registered)) return Slot::EngineObject;
    return Slot::Other;
}

void ClassFieldsData::SetValue(const std::any& val) {
    switch (SelectedSlot()) {
        case Slot::Int:
            Take(val, _int);
            break;
        case Slot::Float:
            Take(val, _float);
            break;
        case Slot::Double:
            Take(val, _double);
            break;
        case Slot::Long:
            Take(val, _long);
            break;
        case Slot::UInt:
            Take(val, _uint);
            break;
        case Slot::String:
            Take(val, _string);
            break;
        case Slot::Bool:
            Take(val, _bool);
            break;
        case Slot::Vector2:
            Take(val, _vector2);
            break;
        case Slot::Vector3:
            Take(val, _vector3);
            break;
        case Slot::Enum:
            if (auto integer = AnyInteger(val)) _enum = *integer;
            break;
        case Slot::EngineObject:
            _engineObject = val;
            break;
        case Slot::Other:
            break;
    }
    // Stored even when the slot refused the value: with type "int" and _int at 5, offering 2.5f
    // leaves _int at 5, and GetValue returns 5. An empty any also leaves the slot alone, but makes
    // GetValue return nothing.
    _otherTypes = val;
}

std::any ClassFieldsData::GetValue() const {
    if (!_otherTypes.has_value()) return {};  // the member held nothing (an empty optional)
    switch (SelectedSlot()) {
        case Slot::Int:
            return _int;
        case Slot::Float:
            return _float;
        case Slot::Double:
            return _double;
        case Slot::Long:
            return _long;
        case Slot::UInt:
            return _uint;
        case Slot::String:
            return _string;
        case Slot::Bool:
            return _bool;
        case Slot::Vector2:
            return _vector2;
        case Slot::Vector3:
            return _vector3;
        case Slot::Enum:
            // Comes back as std::int64_t whichever integer type was stored, so a caller's any_cast
            // must name that type.
            return _enum;
        case Slot::EngineObject:
            return _engineObject;
        case Slot::Other:
            return _otherTypes;
    }
    return _otherTypes;
}

std::string ClassFieldsData::ToString() const {
    // "Zarvex.Executor.MainThreadExecutor" has its last dot at index 15, so the text from 16 on,
    // "MainThreadExecutor", remains; "int" has no dot and stays whole. Lists go another way
    // because the last dot may lie inside the brackets: "List<A.B>" would be cut to "B>".
    std::string shortName =
        _type.starts_with("List<")
            ? Utils::TypesGetter::GetSimpleName(_type)
            : _type.substr(_type.rfind('.') == std::string::npos ? 0 : _type.rfind('.') + 1);
    std::string text;
    // Must come before the switch: a slot that was never filled would print its default, such as
    // 0, instead of null.
    if (!_otherTypes.has_value()) return shortName + " " + name + " = null";
    switch (SelectedSlot()) {
        case Slot::Int:
            text = std::to_string(_int);
            break;
        case Slot::Float:
            text = FloatText(_float, 7);
            break;
        case Slot::Double:
            text = FloatText(_double, 15);
            break;
        case Slot::Long:
            text = std::to_string(_long);
            break;
        case Slot::UInt:
            text = std::to_string(_uint);
            break;
        case Slot::String:
            text = _string;
            break;
        case Slot::Bool:
            text = _bool ? "True" : "False";
            break;
        case Slot::Vector2:
            text = "(" + FloatText(_vector2.x, 7) + ", " + FloatText(_vector2.y, 7) + ")";
            break;
        case Slot::Vector3:
            text = "(" + FloatText(_vector3.x, 7) + ", " + FloatText(_vector3.y, 7) + ", " +
                   FloatText(_vector3.z, 7) + ")";
            break;
        case Slot::Enum: {
            const Engine::TypeInfo* registered = type();
            text = registered ? registered->EnumName(_enum) : std::string();
            // A number for which EnumName gives an empty text is printed as digits, such as "7".
            if (text.empty()) text = std::to_string(_enum);
            break;
        }
        case Slot::EngineObject:
        case Slot::Other:
            text = ObjectExtension::ToStringInvariantCulture(_otherTypes).value_or(_type);
            break;
    }
    return shortName + " " + name + " = " + text;
}

}  // namespace Zarvex::Extensions
