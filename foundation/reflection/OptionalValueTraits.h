/*
 * Lets an optional field use the reflection of the type it wraps, adding only the handling of
 * null. Kind and type names are those of the wrapped type, so they do not show that the value may
 * be absent.
 */
#pragma once
#include <optional>

#include "engine/reflection/ValueTraits.h"

namespace Engine {

// An optional value reads and writes as JSON null when absent, else as its value.
template <typename T>
struct ValueTraits<std::optional<T>> {
    static constexpr ValueKind Kind = ValueTraits<T>::Kind;
    static std::string TypeName(const TypeRegistry& registry) { return ValueTraits<T>::TypeName(registry); }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return ValueTraits<T>::ValueType(registry);
    }
    static OrderedJson ToJson(const std::optional<T>& value, const TypeRegistry& registry) {
        return value ? ValueTraits<T>::ToJson(*value, registry) : OrderedJson(nullptr);
    }
    static bool FromJson(std::optional<T>& out, const OrderedJson& json, ReadContext& context) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        // Reading works on a copy of the current value, or a default T when absent; a failed read
        // returns before the assignment, leaving `out` as it was.
        T value = out.value_or(T{});
        if (!ValueTraits<T>::FromJson(value, json, context)) return false;
        out = std::move(value);
        return true;
    }
};

}  // namespace Engine
