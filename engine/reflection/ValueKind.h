#pragma once

namespace Engine {

// What a member's value is, so the editor can pick a widget and the loaders
// a conversion without knowing the C++ type.
enum class ValueKind {
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Decimal,  // Engine::Decimal
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    List,
    Map,
    Record,
    Other,  // a type with its own traits and no generic form (engine object handles and the like)
};

const char* ToString(ValueKind kind);

}  // namespace Engine
