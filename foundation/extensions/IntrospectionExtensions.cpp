/*
 * Reads and writes members of objects by name through the engine's type registry, with std::any
 * carrying the values. Lookups walk from the given type up its base chain, and the object pointer
 * is cast to the part that declares the member before it is touched. On a write the value is
 * sorted into one of five scalar forms, converted to the JSON form of the member's kind and then
 * stored; other non-empty values go to the member unchanged. Type lookups by name share one
 * mutex-guarded cache for the main registry.
 */
#include "foundation/extensions/IntrospectionExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <variant>

#include "engine/core/Debug.h"
#include "foundation/extensions/ObjectExtension.h"
#include "foundation/extensions/StringExtensions.h"

namespace Zarvex::Extensions {

namespace {
using Engine::OrderedJson;
using Engine::ValueKind;

// Visibility and binding must each have their flag set, so Public alone matches nothing, while
// Public with Instance matches public non-static members.
bool Matches(bool isPublic, bool isStatic, BindingFlags flags) {
    bool visibility =
        isPublic ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
    bool binding = isStatic ? HasFlag(flags, BindingFlags::Static) : HasFlag(flags, BindingFlags::Instance);
    return visibility && binding;
}

// The field's value as the record keeps it: scalars read through their stored form (so an optional
// reads as its value or nothing, an enumeration as its integer), other values as they are.
std::any RecordValue(const Engine::FieldInfo& field, const void* object) {
    // This first pass only sorts: kinds not listed, among them the 8- and 16-bit integers and
    // UInt64, leave here with the field's own value and never reach the JSON read.
    switch (field.Kind()) {
        case ValueKind::Int32:
        case ValueKind::UInt32:
        case ValueKind::Int64:
        case ValueKind::Float:
        case ValueKind::Double:
        case ValueKind::Bool:
        case ValueKind::String:
        case ValueKind::Enum:
            break;
        default:
            return field.Get(object);
    }
    OrderedJson json = field.GetJson(object);
    if (json.is_null()) return {};
    switch (field.Kind()) {
        case ValueKind::Int32:
            return json.get<std::int32_t>();
        case ValueKind::UInt32:
            return json.get<std::uint32_t>();
        case ValueKind::Int64:
        case ValueKind::Enum:
            return json.get<std::int64_t>();
        case ValueKind::Float:
            // The number is read from JSON as a double; narrowing it back leaves a float in the
            // std::any, so ToStringInvariantCulture gives it 7 digits rather than 15.
            return static_cast<float>(json.get<double>());
        case ValueKind::Double:
            return json.get<double>();
        case ValueKind::Bool:
            return json.get<bool>();
        default:
            return json.get<std::string>();
    }
}

using Scalar = std::variant<bool, std::int64_t, std::uint64_t, double, std::string>;

// Widens a value of exactly type T into the matching Scalar alternative and reports whether it
// did, leaving out alone otherwise. The pointer form of any_cast yields null on a mismatch instead
// of throwing, and a null character pointer becomes empty text.
template <class T>
bool ReadAs(const std::any& value, std::optional<Scalar>& out) {
    const T* typed = std::any_cast<T>(&value);
    if (!typed) return false;
    if constexpr (std::is_same_v<T, bool>)
        out = *typed;
    else if constexpr (std::is_floating_point_v<T>)
        out = static_cast<double>(*typed);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        out = static_cast<std::int64_t>(*typed);
    else if constexpr (std::is_integral_v<T>)
        out = static_cast<std::uint64_t>(*typed);
    else if constexpr (std::is_same_v<T, const char*>)
        out = std::string(*typed ? *typed : "");
    else
        out = std::string(*typed);
    return true;
}

std::optional<Scalar> ReadScalar(const std::any& value) {
    // The chain stops at the first exact type match. long and long long are both listed because
    // they are distinct types even where their widths agree; an unlisted type, such as plain char,
    // leaves the result empty.
    std::optional<Scalar> out;
    (ReadAs<bool>(value, out) || ReadAs<int>(value, out) || ReadAs<long>(value, out) ||
     ReadAs<long long>(value, out) || ReadAs<short>(value, out) || ReadAs<signed char>(value, out) ||
     ReadAs<unsigned>(value, out) || ReadAs<unsigned long>(value, out) ||
     ReadAs<unsigned long long>(value, out) || ReadAs<unsigned short>(value, out) ||
     ReadAs<unsigned char>(value, out) || ReadAs<float>(value, out) || ReadAs<double>(value, out) ||
     ReadAs<std::string>(value, out) || ReadAs<std::string_view>(value, out) ||
     ReadAs<const char*>(value, out));
    return out;
}

std::string Trimmed(std::string_view text) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool IsIntegerKind(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int8:
        case ValueKind::UInt8:
        case ValueKind::Int16:
        case ValueKind::UInt16:
        case ValueKind::Int32:
        case ValueKind::UInt32:
        case ValueKind::Int64:
        case ValueKind::UInt64:
            return true;
        default:
            return false;
    }
}

// The value as the stored form of a member of `kind`; false with `error` when it does not convert.
bool ToStoredForm(const std::any& value, const Scalar& scalar, ValueKind kind,
                  const Engine::TypeInfo* enumType, OrderedJson& out, std::string& error) {
    // Each successful return stores through the comma operator and then yields true. Any nonzero
    // number counts as true, 0.5 included.
    if (kind == ValueKind::Bool) {
        if (auto* b = std::get_if<bool>(&scalar)) return out = *b, true;
        if (auto* i = std::get_if<std::int64_t>(&scalar)) return out = *i != 0, true;
        if (auto* u = std::get_if<std::uint64_t>(&scalar)) return out = *u != 0, true;
        if (auto* d = std::get_if<double>(&scalar)) return out = *d != 0, true;
        std::string text = Trimmed(std::get<std::string>(scalar));
        // Taking unsigned char keeps tolower defined for bytes above 127. Case and outer blanks
        // are ignored, so " TRUE " reads as true, but the text "1" is refused though the number 1
        // is accepted.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (text == "true" || text == "false") return out = text == "true", true;
        error = "'" + std::get<std::string>(scalar) + "' is not a boolean";
        return false;
    }
    if (kind == ValueKind::String) {
        if (auto* text = std::get_if<std::string>(&scalar)) return out = *text, true;
        // From the value as given, so a 32-bit float keeps its 7-digit text.
        out = ObjectExtension::ToStringInvariantCulture(value).value_or(std::string());
        return true;
    }
    if (kind == ValueKind::Float || kind == ValueKind::Double) {
        if (auto* b = std::get_if<bool>(&scalar)) return out = *b ? 1.0 : 0.0, true;
        if (auto* i = std::get_if<std::int64_t>(&scalar)) return out = static_cast<double>(*i), true;
        if (auto* u = std::get_if<std::uint64_t>(&scalar)) return out = static_cast<double>(*u), true;
        if (auto* d = std::get_if<double>(&scalar)) return out = *d, true;
        double read = 0;
        // Out-of-range text still counts as read: for "1e999" TryParse gives the largest double,
        // so only malformed text reaches the error.
        if (StringExtensions::TryParse<double>(std::get<std::string>(scalar), read)) return out = read, true;
        error = "'" + std::get<std::string>(scalar) + "' is not a number";
        return false;
    }
    if (IsIntegerKind(kind) || kind == ValueKind::Enum) {
        if (auto* b = std::get_if<bool>(&scalar)) return out = *b ? 1 : 0, true;
        if (auto* i = std::get_if<std::int64_t>(&scalar)) return out = *i, true;
        if (auto* u = std::get_if<std::uint64_t>(&scalar)) return out = *u, true;
        if (auto* d = std::get_if<double>(&scalar)) {
            // To the nearest integer, halves to even; the member's range is checked when it is set.
            if (!std::isfinite(*d)) return error = "a non-finite number is no integer", false;
            // 2.5 becomes 2 and 3.5 becomes 4 under the default rounding mode. The JSON still
            // holds a double here.
            return out = std::nearbyint(*d), true;
        }
        std::string text = Trimmed(std::get<std::string>(scalar));
        std::int64_t value = 0;
        std::string_view digits = text;
        if (digits.starts_with('+')) digits.remove_prefix(1);
        // Reading must also reach the end of the text, so "12px" fails although 12 was read.
        auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (!digits.empty() && read.ec == std::errc() && read.ptr == digits.data() + digits.size())
            return out = value, true;
        // Names are tried only after the number, so "3" sets the integer 3 without a name lookup.
        if (kind == ValueKind::Enum && enumType && enumType->EnumValueOf(text, value))
            return out = value, true;
        error = "'" + std::get<std::string>(scalar) + "' is not " +
                (kind == ValueKind::Enum ? "a value of the enumeration" : "an integer");
        return false;
    }
    error = "no conversion";
    return false;
}

// Must list the same kinds that ToStoredForm handles; a kind added to only one of them would
// either skip conversion or end in "no conversion".
bool TakesConversion(ValueKind kind) {
    return kind == ValueKind::Bool || kind == ValueKind::String || kind == ValueKind::Float ||
           kind == ValueKind::Double || kind == ValueKind::Enum || IsIntegerKind(kind);
}

// Sets a member through its stored form or, for types without conversions, as the value itself.
template <class Member>
bool SetMember(const Member& member, void* object, const std::any& value, const char* what) {
    std::string error;
    bool ok = false;
    if (!value.has_value()) {
        // Nothing clears an optional member; other members cannot hold nothing.
        ok = member.SetJson(object, OrderedJson(nullptr), &error);
    } else if (std::optional<Scalar> scalar = ReadScalar(value); scalar && TakesConversion(member.Kind())) {
        OrderedJson json;
        // The short circuit keeps a failed conversion from touching the member.
        ok = ToStoredForm(value, *scalar, member.Kind(), member.ValueType(), json, error) &&
             member.SetJson(object, json, &error);
    } else {
        ok = member.Set(object, value);
        if (!ok) error = "the value is not a " + member.ValueTypeName();
    }
    if (!ok)
        Engine::Debug::LogError(std::string("[IntrospectionExtensions] Could not set ") + what + " '" +
                                member.Name() + "' of " + member.DeclaringType().Name() + ": " + error);
    return ok;
}

// Function-local statics are built on first use, so a lookup made during static initialisation
// still finds a ready lock. Hold it for as long as the reference from TypesCache is used.
std::mutex& TypesCacheLock() {
    static std::mutex lock;
    return lock;
}
// TYPES_CACHE: the shared registry's answers by name, misses included.
std::map<std::string, const Engine::TypeInfo*, std::less<>>& TypesCache() {
    static std::map<std::string, const Engine::TypeInfo*, std::less<>> cache;
    return cache;
}
}  // namespace

std::vector<ClassFieldsData> IntrospectionExtensions::GetPublicFields(
    const void* obj, const Engine::TypeInfo& type, BindingFlags flag,
    const std::vector<std::string>& fieldsToIgnore) {
    std::vector<ClassFieldsData> records;
    auto add = [&](const Engine::FieldInfo& field) {
        if (std::find(fieldsToIgnore.begin(), fieldsToIgnore.end(), field.Name()) != fieldsToIgnore.end())
            return;
        // obj points at the part for type, whatever level the walk has reached; a base part may
        // lie at another address, so the cast goes from type to the declaring type before reading.
        const void* part = type.CastTo(obj, field.DeclaringType());
        records.emplace_back(field.Name(), RecordValue(field, part), field.ValueTypeName(), type.Registry());
    };
    // For a chain C, B, A with one public instance field in A, the flags Public and Instance give
    // three records of it: from C and B as inherited, from A as its own.
    for (const Engine::TypeInfo* level = &type; level; level = level->Base()) {
        for (const auto& field : level->Fields())
            if (Matches(field->IsPublic(), field->IsStatic(), flag)) add(*field);
        // DeclaredOnly drops the inherited fields of this level, but the walk still goes on to the
        // base, so the same field then comes once.
        if (HasFlag(flag, BindingFlags::DeclaredOnly)) continue;
        for (const Engine::TypeInfo* base = level->Base(); base; base = base->Base())
            for (const auto& field : base->Fields())
                if (field->IsPublic() && !field->IsStatic() && Matches(true, false, flag)) add(*field);
    }
    return records;
}

// The nearest level wins, so a derived field hides a base field of the same name, but one whose
// flags do not match is passed over and the search goes on. DeclaredOnly is not consulted. The
// pointer stays owned by the type.
const Engine::FieldInfo* IntrospectionExtensions::GetSpecificField(const Engine::TypeInfo& type,
                                                                   std::string_view name,
                                                                   BindingFlags bindingFlags) {
    for (const Engine::TypeInfo* level = &type; level; level = level->Base())
        for (const auto& field : level->Fields())
            if (field->Name() == name && Matches(field->IsPublic(), field->IsStatic(), bindingFlags))
                return field.get();
    return nullptr;
}

const Engine::PropertyInfo* IntrospectionExtensions::GetSpecificProperty(const Engine::TypeInfo& type,
                                                                         std::string_view name,
                                                                         BindingFlags bindingFlags) {
    for (const Engine::TypeInfo* level = &type; level; level = level->Base())
        for (const auto& property : level->Properties())
            if (property->Name() == name && Matches(property->IsPublic(), property->IsStatic(), bindingFlags))
                return property.get();
    return nullptr;
}

bool IntrospectionExtensions::SetFieldValue(void* obj, const Engine::TypeInfo& type, std::string_view name,
                                            const std::any& value, BindingFlags flags) {
    const Engine::FieldInfo* field = GetSpecificField(type, name, flags);
    if (!field) return false;
    return SetMember(*field, type.CastTo(obj, field->DeclaringType()), value, "field");
}

bool IntrospectionExtensions::SetPropertyValue(void* obj, const Engine::TypeInfo& type, std::string_view name,
                                               const std::any& value, BindingFlags bindingFlags) {
    const Engine::PropertyInfo* property = GetSpecificProperty(type, name, bindingFlags);
    if (!property) return false;
    // Checked before any conversion, so a read-only property is reported as such and not as a bad
    // value.
    if (!property->CanWrite()) {
        Engine::Debug::LogError("[IntrospectionExtensions] Property '" + property->Name() + "' of " +
                                type.Name() + " is read-only.");
        return false;
    }
    return SetMember(*property, type.CastTo(obj, property->DeclaringType()), value, "property");
}

const Engine::TypeInfo* IntrospectionExtensions::GetTypeFromString(std::string_view typeName,
                                                                   const Engine::TypeRegistry& registry) {
    if (typeName.empty()) return nullptr;
    // The cache is keyed by name alone, so answers from another registry would be mixed up with
    // the main one's; the comparison is by address.
    if (&registry != &Engine::TypeRegistry::Main()) return registry.Find(typeName);
    std::lock_guard<std::mutex> guard(TypesCacheLock());
    auto& cache = TypesCache();
    if (auto it = cache.find(typeName); it != cache.end()) return it->second;
    const Engine::TypeInfo* found = registry.Find(typeName);
    // A miss is stored as null and no entry is removed, so a type registered after its name was
    // first asked for stays unfound here. The key is copied because the view may not outlive the
    // call.
    cache.emplace(std::string(typeName), found);
    return found;
}

}  // namespace Zarvex::Extensions
