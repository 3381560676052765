#pragma once
#include <string_view>

#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Utils {

// What the engine's own serialiser keeps, over the registry's type names.
class TypeExtensions {
public:
    // A list stands for its element (repeatedly); any other generic type is not kept. Then kept:
    // an enumeration, a value type (numbers, bool, vectors, quaternion, colour), a scene component
    // type, text, or an array ("T[]") of bool, byte, float, int or text.
    static bool IsEngineSerialized(std::string_view typeName,
                                   const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());
};

}  // namespace Zarvex::Utils
