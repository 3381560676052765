/*
 * Decides from a type's name whether the engine serialises it: list wrappers come off first, then
 * the name is checked against fixed tables and the registry.
 */
#include "foundation/utils/TypeExtensions.h"

#include <array>

#include "foundation/extensions/IntrospectionExtensions.h"

namespace Zarvex::Utils {
namespace {

constexpr std::array<std::string_view, 16> ValueTypeNames = {
    "bool",  "sbyte", "byte",   "short",   "ushort",  "int",     "uint",       "long",
    "ulong", "float", "double", "Vector2", "Vector3", "Vector4", "Quaternion", "Color"};
// Also the only element types accepted for arrays.
constexpr std::array<std::string_view, 5> PlainNames = {"bool", "byte", "float", "int", "string"};

bool IsOneOf(std::string_view name, auto const& names) {
    for (std::string_view candidate : names)
        if (candidate == name) return true;
    return false;
}

}  // namespace

bool TypeExtensions::IsEngineSerialized(std::string_view typeName, const Engine::TypeRegistry& registry) {
    constexpr std::string_view list = "List<";
    // "List<List<int>>" becomes "List<int>" and then "int".
    while (typeName.starts_with(list) && typeName.ends_with('>'))
        typeName = typeName.substr(list.size(), typeName.size() - list.size() - 1);
    if (typeName.find('<') != std::string_view::npos) return false;
    if (IsOneOf(typeName, ValueTypeNames)) return true;
    if (const Engine::TypeInfo* type = registry.Find(typeName))
        if (type->IsEnum() || Extensions::IntrospectionExtensions::IsEngineObject(type)) return true;
    // Stripped only after the value type and registry tests, so "int[]" passes as "int" but
    // "Vector3[]" fails. One pair of brackets comes off, so "int[][]" fails too.
    if (typeName.ends_with("[]")) typeName.remove_suffix(2);
    return IsOneOf(typeName, PlainNames);
}

}  // namespace Zarvex::Utils
