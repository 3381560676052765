/*
 * Turns a ValueKind into its fixed text name, with one case for each enumerator and no state. The
 * results point to string literals, so they stay valid for the whole run and must not be freed.
 */
#include "engine/reflection/ValueKind.h"

namespace Engine {

const char* ToString(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return "Bool";
        case ValueKind::Int8:
            return "Int8";
        case ValueKind::UInt8:
            return "UInt8";
        case ValueKind::Int16:
            return "Int16";
        case ValueKind::UInt16:
            return "UInt16";
        case ValueKind::Int32:
            return "Int32";
        case ValueKind::UInt32:
            return "UInt32";
        case ValueKind::Int64:
            return "Int64";
        case ValueKind::UInt64:
            return "UInt64";
        case ValueKind::Float:
            return "Float";
        case ValueKind::Double:
            return "Double";
        case ValueKind::Decimal:
            return "Decimal";
        case ValueKind::String:
            return "String";
        case ValueKind::Enum:
            return "Enum";
        case ValueKind::Vector2:
            return "Vector2";
        case ValueKind::Vector3:
            return "Vector3";
        case ValueKind::Vector4:
            return "Vector4";
        case ValueKind::Quaternion:
            return "Quaternion";
        case ValueKind::Color:
            return "Color";
        case ValueKind::List:
            return "List";
        case ValueKind::Map:
            return "Map";
        case ValueKind::Record:
            return "Record";
        case ValueKind::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators, such as static_cast<ValueKind>(99), which
    // then reads just like a real Other. With this after the switch instead of in a default label,
    // compilers can warn when a new enumerator has no case.
    return "Other";
}

}  // namespace Engine
