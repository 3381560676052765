/*
 * Lets reflection write a comparer pointer as a type name and build a comparer from that name.
 * Just the type survives the round trip: reading creates a new object, and any state of the
 * written one is lost.
 */
#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"
#include "playerdata/store/AKeyComparer.h"

namespace Engine {

// A comparer reference in a record: the registered type name of the comparer, or null.
template <>
struct ValueTraits<std::shared_ptr<Zarvex::DataCacheNS::AKeyComparer>> {
    using Pointer = std::shared_ptr<Zarvex::DataCacheNS::AKeyComparer>;
    static constexpr ValueKind Kind = ValueKind::Other;
    static std::string TypeName(const TypeRegistry&) { return "AKeyComparer"; }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return registry.Of<Zarvex::DataCacheNS::AKeyComparer>();
    }
    static OrderedJson ToJson(const Pointer& value, const TypeRegistry& registry) {
        if (!value) return OrderedJson(nullptr);
        // Taking typeid of the object rather than the pointer gives the concrete type when the
        // base is polymorphic. A type the registry does not know is written as null.
        const auto& comparer = *value;
        const TypeInfo* type = registry.Find(std::type_index(typeid(comparer)));
        return type ? OrderedJson(type->Name()) : OrderedJson(nullptr);
    }
    static bool FromJson(Pointer& out, const OrderedJson& json, ReadContext& context) {
        // Cleared first, so every early return below leaves no comparer rather than an old one.
        out.reset();
        if (json.is_null()) return true;
        if (!json.is_string()) {
            context.Warn("expected a comparer type name, found " + std::string(json.type_name()));
            return true;
        }
        const TypeInfo* type = context.Registry.Find(json.get<std::string>());
        const TypeInfo* base = context.Registry.Of<Zarvex::DataCacheNS::AKeyComparer>();
        // The order matters: type and base are tested for null before use, and a type that cannot
        // be created, such as an abstract one, is refused before Create. A bad name warns and
        // still returns true, like a value that is not a string.
        if (!type || !base || !type->IsAssignableTo(*base) || !type->CanCreate()) {
            context.Warn("\"" + json.get<std::string>() + "\" is not a key comparer");
            return true;
        }
        out = type->Create<Zarvex::DataCacheNS::AKeyComparer>();
        return true;
    }
};

}  // namespace Engine
