#pragma once
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Decimal.h"
#include "engine/core/Ref.h"
#include "engine/reflection/OrderedJson.h"
#include "engine/reflection/ValueKind.h"

namespace Engine {

class TypeRegistry;
class TypeInfo;
class ObjectReferences;

// State carried through one read: the registry for nested records, the path
// of the value being read (for messages) and the problems met on the way.
// A value that cannot be read keeps what it had; the reader notes why.
// Objects is set while a scene or template is read: it turns local ids into
// the objects and components built from the same file.
struct ReadContext {
    const TypeRegistry& Registry;
    std::string Path;
    std::vector<std::string> Warnings;
    const ObjectReferences* Objects = nullptr;

    void Warn(const std::string& what) {
        Warnings.push_back((Path.empty() ? std::string("<root>") : Path) + ": " + what);
    }
};

namespace Detail {
OrderedJson RecordToJson(const void* record, std::type_index type, const TypeRegistry& registry);
bool RecordFromJson(void* record, std::type_index type, const OrderedJson& json, ReadContext& context);
std::string RegisteredName(const TypeRegistry& registry, std::type_index type, const char* fallback);
const TypeInfo* RegisteredType(const TypeRegistry& registry, std::type_index type);
// The value of a registered enumeration's name; false (and a warning) when there is none.
bool EnumValueFromName(std::type_index type, const std::string& name, std::int64_t& value,
                       ReadContext& context);
// {"ref": id} read through context.Objects: the object or component of that id, or the first
// component of that object, that `accepts`; null JSON reads as none.
bool ReadObjectReference(const OrderedJson& json, ReadContext& context, const std::string& typeName,
                         bool (*accepts)(Object*), Object*& out);
OrderedJson ObjectReferenceToJson(const Object* object);
// {"asset": resource path} loaded through Resources as `type`; null JSON reads as none.
bool ReadAssetReference(const OrderedJson& json, ReadContext& context, std::type_index type,
                        std::shared_ptr<void>& out);
OrderedJson AssetReferenceToJson(const void* asset, std::type_index type, const TypeRegistry& registry);

// A 32-bit float as the double that prints as the float's shortest form, so
// 0.1f is written "0.1" and reads back as the same float.
inline double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// The float nearest to the number's text. Going through the double alone
// would round twice and can miss by one unit (7.038531e-26 does); a text of
// up to 15 digits prints back unchanged from its double, so the float is read
// from that print.
inline float FloatFromJson(const OrderedJson& json) {
    if (!json.is_number_float()) return static_cast<float>(json.get<double>());
    double value = json.get<double>();
    if (!std::isfinite(value)) return static_cast<float>(value);
    char buffer[32];
    auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    float result = 0;
    auto read = std::from_chars(buffer, printed.ptr, result);
    if (read.ec != std::errc()) return static_cast<float>(value);  // beyond the float range
    return result;
}

template <typename I>
bool IntegerFromJson(I& out, const OrderedJson& json, ReadContext& context) {
    if (json.is_number_unsigned()) {
        auto v = json.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (json.is_number_integer()) {
        auto v = json.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                v <= static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
                out = static_cast<I>(v);
                return true;
            }
        } else if (v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<I>::max()) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (json.is_number_float()) {
        double v = json.get<double>();
        if (std::isfinite(v) && std::trunc(v) == v &&
            v >= static_cast<double>(std::numeric_limits<I>::min()) &&
            v <= static_cast<double>(std::numeric_limits<I>::max())) {
            out = static_cast<I>(v);
            return true;
        }
    } else {
        context.Warn("expected a number, found " + std::string(json.type_name()));
        return false;
    }
    context.Warn("number " + json.dump() + " does not fit the field");
    return false;
}
}  // namespace Detail

// How one C++ value type maps to JSON and to the registry's vocabulary.
// Specialise it for a new value type (a colour, an engine object handle).
// The primary template covers records: classes registered with the registry.
template <typename T>
struct ValueTraits {
    static_assert(std::is_class_v<T>, "no Engine::ValueTraits for this type");
    static constexpr ValueKind Kind = ValueKind::Record;
    static std::string TypeName(const TypeRegistry& registry) {
        return Detail::RegisteredName(registry, typeid(T), "record");
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return Detail::RegisteredType(registry, typeid(T));
    }
    static OrderedJson ToJson(const T& value, const TypeRegistry& registry) {
        return Detail::RecordToJson(&value, typeid(T), registry);
    }
    static bool FromJson(T& out, const OrderedJson& json, ReadContext& context) {
        return Detail::RecordFromJson(&out, typeid(T), json, context);
    }
};

template <>
struct ValueTraits<bool> {
    static constexpr ValueKind Kind = ValueKind::Bool;
    static std::string TypeName(const TypeRegistry&) { return "bool"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(bool value, const TypeRegistry&) { return value; }
    static bool FromJson(bool& out, const OrderedJson& json, ReadContext& context) {
        if (!json.is_boolean()) {
            context.Warn("expected a boolean, found " + std::string(json.type_name()));
            return false;
        }
        out = json.get<bool>();
        return true;
    }
};

namespace Detail {
template <typename I>
constexpr ValueKind IntegerKind() {
    if constexpr (sizeof(I) == 1)
        return std::is_signed_v<I> ? ValueKind::Int8 : ValueKind::UInt8;
    else if constexpr (sizeof(I) == 2)
        return std::is_signed_v<I> ? ValueKind::Int16 : ValueKind::UInt16;
    else if constexpr (sizeof(I) == 4)
        return std::is_signed_v<I> ? ValueKind::Int32 : ValueKind::UInt32;
    else
        return std::is_signed_v<I> ? ValueKind::Int64 : ValueKind::UInt64;
}
template <typename I>
const char* IntegerName() {
    if constexpr (sizeof(I) == 1)
        return std::is_signed_v<I> ? "sbyte" : "byte";
    else if constexpr (sizeof(I) == 2)
        return std::is_signed_v<I> ? "short" : "ushort";
    else if constexpr (sizeof(I) == 4)
        return std::is_signed_v<I> ? "int" : "uint";
    else
        return std::is_signed_v<I> ? "long" : "ulong";
}
}  // namespace Detail

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
         !std::is_same_v<T, char>) struct ValueTraits<T> {
    static constexpr ValueKind Kind = Detail::IntegerKind<T>();
    static std::string TypeName(const TypeRegistry&) { return Detail::IntegerName<T>(); }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(T value, const TypeRegistry&) { return value; }
    static bool FromJson(T& out, const OrderedJson& json, ReadContext& context) {
        return Detail::IntegerFromJson(out, json, context);
    }
};

template <>
struct ValueTraits<float> {
    static constexpr ValueKind Kind = ValueKind::Float;
    static std::string TypeName(const TypeRegistry&) { return "float"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(float value, const TypeRegistry&) { return Detail::FloatForJson(value); }
    static bool FromJson(float& out, const OrderedJson& json, ReadContext& context) {
        if (!json.is_number()) {
            context.Warn("expected a number, found " + std::string(json.type_name()));
            return false;
        }
        out = Detail::FloatFromJson(json);
        return true;
    }
};

template <>
struct ValueTraits<double> {
    static constexpr ValueKind Kind = ValueKind::Double;
    static std::string TypeName(const TypeRegistry&) { return "double"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(double value, const TypeRegistry&) { return value; }
    static bool FromJson(double& out, const OrderedJson& json, ReadContext& context) {
        if (!json.is_number()) {
            context.Warn("expected a number, found " + std::string(json.type_name()));
            return false;
        }
        out = json.get<double>();
        return true;
    }
};

// Decimals travel as their text, so no digit is lost to a double; plain JSON numbers are read too.
template <>
struct ValueTraits<Decimal> {
    static constexpr ValueKind Kind = ValueKind::Decimal;
    static std::string TypeName(const TypeRegistry&) { return "decimal"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(const Decimal& value, const TypeRegistry&) { return value.ToString(); }
    static bool FromJson(Decimal& out, const OrderedJson& json, ReadContext& context) {
        std::string text;
        if (json.is_string())
            text = json.get<std::string>();
        else if (json.is_number())
            text = json.dump();
        else {
            context.Warn("expected a decimal, found " + std::string(json.type_name()));
            return false;
        }
        Decimal value;
        if (Decimal::Parse(text, value) != Decimal::ParseStatus::Ok) {
            context.Warn("\"" + text + "\" is not a decimal");
            return false;
        }
        out = value;
        return true;
    }
};

template <>
struct ValueTraits<std::string> {
    static constexpr ValueKind Kind = ValueKind::String;
    static std::string TypeName(const TypeRegistry&) { return "string"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(const std::string& value, const TypeRegistry&) { return value; }
    static bool FromJson(std::string& out, const OrderedJson& json, ReadContext& context) {
        if (!json.is_string()) {
            context.Warn("expected a string, found " + std::string(json.type_name()));
            return false;
        }
        out = json.get<std::string>();
        return true;
    }
};

// Enumerations travel as their integer value.
template <typename T>
requires std::is_enum_v<T>
struct ValueTraits<T> {
    using Underlying = std::underlying_type_t<T>;
    static constexpr ValueKind Kind = ValueKind::Enum;
    static std::string TypeName(const TypeRegistry& registry) {
        return Detail::RegisteredName(registry, typeid(T), "enum");
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return Detail::RegisteredType(registry, typeid(T));
    }
    static OrderedJson ToJson(T value, const TypeRegistry&) { return static_cast<Underlying>(value); }
    // Content may also name the value ("WARNING"), as the type registered it.
    static bool FromJson(T& out, const OrderedJson& json, ReadContext& context) {
        Underlying raw{};
        if (json.is_string()) {
            std::int64_t value = 0;
            if (!Detail::EnumValueFromName(typeid(T), json.get<std::string>(), value, context)) return false;
            if (!Detail::IntegerFromJson(raw, OrderedJson(value), context)) return false;
        } else if (!Detail::IntegerFromJson(raw, json, context)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    }
};

// A weak handle to an object or component of the same scene or template, written in content
// as {"ref": "local id"}. Naming an object where a component is expected takes the object's
// transform or its first component of that type.
template <typename T>
requires std::is_base_of_v<Object, T>
struct ValueTraits<Ref<T>> {
    static constexpr ValueKind Kind = ValueKind::Other;
    static std::string TypeName(const TypeRegistry& registry) {
        return "Ref<" + Detail::RegisteredName(registry, typeid(T), "Object") + ">";
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return Detail::RegisteredType(registry, typeid(T));
    }
    static OrderedJson ToJson(const Ref<T>& value, const TypeRegistry&) {
        return Detail::ObjectReferenceToJson(value.Get());
    }
    static bool FromJson(Ref<T>& out, const OrderedJson& json, ReadContext& context) {
        Object* found = nullptr;
        auto accepts = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
        if (!Detail::ReadObjectReference(json, context, TypeName(context.Registry), accepts, found))
            return false;
        out = Ref<T>(found ? dynamic_cast<T*>(found) : nullptr);
        return true;
    }
};

// A settings asset, written in content as {"asset": "resource path"} and loaded (once per run)
// through Resources; the field shares the loaded instance.
template <typename T>
requires std::is_class_v<T>
struct ValueTraits<std::shared_ptr<T>> {
    static constexpr ValueKind Kind = ValueKind::Other;
    static std::string TypeName(const TypeRegistry& registry) {
        return "Asset<" + Detail::RegisteredName(registry, typeid(T), "record") + ">";
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return Detail::RegisteredType(registry, typeid(T));
    }
    static OrderedJson ToJson(const std::shared_ptr<T>& value, const TypeRegistry& registry) {
        return Detail::AssetReferenceToJson(value.get(), typeid(T), registry);
    }
    static bool FromJson(std::shared_ptr<T>& out, const OrderedJson& json, ReadContext& context) {
        std::shared_ptr<void> asset;
        if (!Detail::ReadAssetReference(json, context, typeid(T), asset)) return false;
        out = std::shared_ptr<T>(asset, static_cast<T*>(asset.get()));
        return true;
    }
};

// A value that may be absent: JSON null is none; anything else reads as the value. It names
// itself and converts as the value does.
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
        T value = out.value_or(T{});
        if (!ValueTraits<T>::FromJson(value, json, context)) return false;
        out = std::move(value);
        return true;
    }
};

namespace Detail {
// Vectors and quaternions as {"x":..,"y":..}; absent components stay as they were.
template <typename V, int N>
struct FloatTupleTraits {
    static OrderedJson ToJson(const V& value, const TypeRegistry&) {
        static constexpr const char* names[] = {"x", "y", "z", "w"};
        OrderedJson out = OrderedJson::object();
        for (int i = 0; i < N; ++i) out[names[i]] = FloatForJson(value[i]);
        return out;
    }
    static bool FromJson(V& out, const OrderedJson& json, ReadContext& context) {
        static constexpr const char* names[] = {"x", "y", "z", "w"};
        if (!json.is_object()) {
            context.Warn("expected an object, found " + std::string(json.type_name()));
            return false;
        }
        V result = out;
        for (int i = 0; i < N; ++i) {
            auto it = json.find(names[i]);
            if (it == json.end()) continue;
            if (!it->is_number()) {
                context.Warn(std::string("component ") + names[i] + " is not a number");
                return false;
            }
            result[i] = FloatFromJson(*it);
        }
        out = result;
        return true;
    }
};
}  // namespace Detail

template <>
struct ValueTraits<glm::vec2> : Detail::FloatTupleTraits<glm::vec2, 2> {
    static constexpr ValueKind Kind = ValueKind::Vector2;
    static std::string TypeName(const TypeRegistry&) { return "Vector2"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
};
template <>
struct ValueTraits<glm::vec3> : Detail::FloatTupleTraits<glm::vec3, 3> {
    static constexpr ValueKind Kind = ValueKind::Vector3;
    static std::string TypeName(const TypeRegistry&) { return "Vector3"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
};
template <>
struct ValueTraits<glm::vec4> : Detail::FloatTupleTraits<glm::vec4, 4> {
    static constexpr ValueKind Kind = ValueKind::Vector4;
    static std::string TypeName(const TypeRegistry&) { return "Vector4"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
};
// glm keeps quaternions as (x, y, z, w) in memory and indexes them that way.
template <>
struct ValueTraits<glm::quat> : Detail::FloatTupleTraits<glm::quat, 4> {
    static constexpr ValueKind Kind = ValueKind::Quaternion;
    static std::string TypeName(const TypeRegistry&) { return "Quaternion"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
};

template <typename E>
struct ValueTraits<std::vector<E>> {
    static constexpr ValueKind Kind = ValueKind::List;
    static std::string TypeName(const TypeRegistry& registry) {
        return "List<" + ValueTraits<E>::TypeName(registry) + ">";
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return ValueTraits<E>::ValueType(registry);
    }
    static OrderedJson ToJson(const std::vector<E>& value, const TypeRegistry& registry) {
        OrderedJson out = OrderedJson::array();
        for (const auto& element : value) out.push_back(ValueTraits<E>::ToJson(element, registry));
        return out;
    }
    // A list reads whole or not at all: one bad element keeps the old list.
    static bool FromJson(std::vector<E>& out, const OrderedJson& json, ReadContext& context) {
        if (!json.is_array()) {
            context.Warn("expected an array, found " + std::string(json.type_name()));
            return false;
        }
        std::vector<E> result;
        result.reserve(json.size());
        std::string path = context.Path;
        for (std::size_t i = 0; i < json.size(); ++i) {
            E element{};
            context.Path = path + "[" + std::to_string(i) + "]";
            bool ok = ValueTraits<E>::FromJson(element, json[i], context);
            if (!ok) {
                context.Path = path;
                return false;
            }
            result.push_back(std::move(element));
        }
        context.Path = path;
        out = std::move(result);
        return true;
    }
};

// Fixed-size arrays as JSON arrays of at most N elements; the ones left out keep their value.
template <typename E, std::size_t N>
struct ValueTraits<std::array<E, N>> {
    static constexpr ValueKind Kind = ValueKind::List;
    static std::string TypeName(const TypeRegistry& registry) {
        return "Array<" + ValueTraits<E>::TypeName(registry) + ">";
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return ValueTraits<E>::ValueType(registry);
    }
    static OrderedJson ToJson(const std::array<E, N>& value, const TypeRegistry& registry) {
        OrderedJson out = OrderedJson::array();
        for (const auto& element : value) out.push_back(ValueTraits<E>::ToJson(element, registry));
        return out;
    }
    // Reads whole or not at all, as a list does.
    static bool FromJson(std::array<E, N>& out, const OrderedJson& json, ReadContext& context) {
        if (!json.is_array() || json.size() > N) {
            context.Warn("expected an array of at most " + std::to_string(N) + " elements");
            return false;
        }
        std::array<E, N> result = out;
        std::string path = context.Path;
        for (std::size_t i = 0; i < json.size(); ++i) {
            context.Path = path + "[" + std::to_string(i) + "]";
            if (!ValueTraits<E>::FromJson(result[i], json[i], context)) {
                context.Path = path;
                return false;
            }
        }
        context.Path = path;
        out = std::move(result);
        return true;
    }
};

// Maps with text keys as JSON objects, in the map's order.
template <typename V>
struct ValueTraits<std::map<std::string, V>> {
    static constexpr ValueKind Kind = ValueKind::Map;
    static std::string TypeName(const TypeRegistry& registry) {
        return "Map<string," + ValueTraits<V>::TypeName(registry) + ">";
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return ValueTraits<V>::ValueType(registry);
    }
    static OrderedJson ToJson(const std::map<std::string, V>& value, const TypeRegistry& registry) {
        OrderedJson out = OrderedJson::object();
        for (const auto& [key, element] : value) out[key] = ValueTraits<V>::ToJson(element, registry);
        return out;
    }
    static bool FromJson(std::map<std::string, V>& out, const OrderedJson& json, ReadContext& context) {
        if (!json.is_object()) {
            context.Warn("expected an object, found " + std::string(json.type_name()));
            return false;
        }
        std::map<std::string, V> result;
        std::string path = context.Path;
        for (const auto& [key, element] : json.items()) {
            V value{};
            context.Path = path + "." + key;
            if (!ValueTraits<V>::FromJson(value, element, context)) {
                context.Path = path;
                return false;
            }
            result[key] = std::move(value);
        }
        context.Path = path;
        out = std::move(result);
        return true;
    }
};

}  // namespace Engine
