#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Utils {

// The run's types as the engine's type registry holds them. The registry is the one "loaded module":
// its types come in registration order.
class TypesGetter {
public:
    static std::vector<const Engine::TypeInfo*> GetAllTypes(
        const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

    // The name after its last "." and then after its last "+" (a nested type gives its own name);
    // for a list, "List<" + that of the element + ">".
    static std::string GetSimpleName(const Engine::TypeInfo& type);
    // The same over a registry type name, as members report their value types ("List<float>",
    // "Zarvex.Shop.ShopItem+Status").
    static std::string GetSimpleName(std::string_view typeName);

    // True when `toCheck` or one of its bases is an instance of the same generic type definition as
    // `generic`. A registered template instance is named with its arguments in angle brackets
    // ("Zarvex.Batching.Batch<Zarvex.Json.SerializableJSONNode>"); its definition is the name with the
    // arguments left out ("Zarvex.Batching.Batch<>"). `generic` may be an instance or the definition's
    // name; a name without brackets stands for itself, so it matches that very type. The walk ends at
    // a type without base (interfaces included: they check only themselves).
    static bool IsSubclassOfRawGeneric(const Engine::TypeInfo& toCheck, const Engine::TypeInfo& generic);
    static bool IsSubclassOfRawGeneric(const Engine::TypeInfo& toCheck, std::string_view generic);

    // "Ns.Name<A,B>" gives "Ns.Name<>"; a name without arguments is itself.
    static std::string GenericDefinitionName(std::string_view typeName);
};

}  // namespace Zarvex::Utils
