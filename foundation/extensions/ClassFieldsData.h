#pragma once
#include <any>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Extensions {

// One inspected member: its name, its value in the slot its type selects, and the value type's name
// as the registry prints it ("int", "float", "Vector3", "List<string>", a registered type's qualified
// name). Enumeration values are kept as their integer.
class ClassFieldsData {
public:
    std::string name;
    int _int = 0;
    float _float = 0;
    double _double = 0;
    std::int64_t _long = 0;
    std::uint32_t _uint = 0;
    std::string _string;
    bool _bool = false;
    std::any _engineObject;
    glm::vec2 _vector2{0.0f};
    glm::vec3 _vector3{0.0f};
    std::int64_t _enum = 0;
    std::any _otherTypes;
    std::string _type;

    ClassFieldsData() = default;
    ClassFieldsData(std::string name, const std::any& value, std::string typeName,
                    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

    // The registered type named by _type, through the lookup cache; nothing for the built-in value
    // types (int, float, string, vectors ...), which the registry does not hold.
    const Engine::TypeInfo* type() const;
    void SetType(const Engine::TypeInfo& type) { _type = type.Name(); }

    // Into the slot the type selects (a value of another type leaves that slot as it was); always
    // also into _otherTypes.
    void SetValue(const std::any& val);
    // The selected slot's value; _otherTypes for a type without a slot; nothing when the value was
    // nothing.
    std::any GetValue() const;

    // "<short type name> <name> = <value or null>".
    std::string ToString() const;

private:
    enum class Slot {
        Int,
        Float,
        Double,
        Long,
        UInt,
        String,
        Bool,
        Vector2,
        Vector3,
        Enum,
        EngineObject,
        Other
    };
    Slot SelectedSlot() const;

    const Engine::TypeRegistry* _registry = &Engine::TypeRegistry::Main();
};

}  // namespace Zarvex::Extensions
