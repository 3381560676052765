#pragma once
#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/reflection/TypeRegistry.h"
#include "foundation/extensions/BindingFlags.h"
#include "foundation/extensions/ClassFieldsData.h"

namespace Zarvex::Extensions {

// Members by name over the engine's type registry. An object is given with its registered type (the
// object pointer pointing at that type's part), or as a C++ object whose registered type is looked up
// (its run-time type when it is polymorphic).
class IntrospectionExtensions {
public:
    // One record per field that each level of the base chain reports for `flag`, the object's own type
    // first: a level reports its own fields and, without DeclaredOnly, the public instance fields it
    // inherits, so those come once per level. Names in `fieldsToIgnore` are skipped.
    static std::vector<ClassFieldsData> GetPublicFields(const void* obj, const Engine::TypeInfo& type,
                                                        BindingFlags flag,
                                                        const std::vector<std::string>& fieldsToIgnore = {});
    static std::vector<ClassFieldsData> GetAllFields(const void* obj, const Engine::TypeInfo& type,
                                                     BindingFlags flag,
                                                     const std::vector<std::string>& fieldsToIgnore = {}) {
        return GetPublicFields(obj, type, flag, fieldsToIgnore);
    }

    // The field (property) of that name that matches the flags, on the type and then on each base.
    static const Engine::FieldInfo* GetSpecificField(const Engine::TypeInfo& type, std::string_view name,
                                                     BindingFlags bindingFlags);
    static const Engine::PropertyInfo* GetSpecificProperty(const Engine::TypeInfo& type,
                                                           std::string_view name, BindingFlags bindingFlags);

    // Sets the named field, the value first converted to the field's type (the wrapped type of an
    // optional) when that type takes conversions: numbers, bool, text and enumerations (from their
    // integer or name). Other values must be of the field's own type. False when the field is not
    // found or the value does not fit (with an error line for the latter).
    static bool SetFieldValue(void* obj, const Engine::TypeInfo& type, std::string_view name,
                              const std::any& value, BindingFlags flags);
    // The same for a property, which must be writable.
    static bool SetPropertyValue(void* obj, const Engine::TypeInfo& type, std::string_view name,
                                 const std::any& value, BindingFlags bindingFlags);

    // The registered type of that exact qualified name, or nothing. Lookups in the shared registry
    // are cached for the run, misses included; other registries (tests) are asked every time.
    static const Engine::TypeInfo* GetTypeFromString(
        std::string_view typeName, const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

    // The engine objects the registry knows are its scene component types.
    static bool IsEngineObject(const Engine::TypeInfo* type) { return type && type->IsComponent(); }

    // The same operations over C++ objects.
    template <class T>
    static std::vector<ClassFieldsData> GetPublicFields(
        const T& obj, BindingFlags flag, const std::vector<std::string>& fieldsToIgnore = {},
        const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        auto [object, type] = Resolve(obj, registry);
        if (!type) return {};
        return GetPublicFields(object, *type, flag, fieldsToIgnore);
    }
    template <class T>
    static std::vector<ClassFieldsData> GetAllFields(
        const T& obj, BindingFlags flag, const std::vector<std::string>& fieldsToIgnore = {},
        const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        return GetPublicFields(obj, flag, fieldsToIgnore, registry);
    }
    template <class T>
    static const Engine::FieldInfo* GetSpecificField(
        const T& obj, std::string_view name, BindingFlags bindingFlags,
        const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        auto type = Resolve(obj, registry).second;
        return type ? GetSpecificField(*type, name, bindingFlags) : nullptr;
    }
    template <class T>
    static const Engine::PropertyInfo* GetSpecificProperty(
        const T& obj, std::string_view name, BindingFlags bindingFlags,
        const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        auto type = Resolve(obj, registry).second;
        return type ? GetSpecificProperty(*type, name, bindingFlags) : nullptr;
    }
    // The field's value as R (std::any gives it as it is); nothing when the field is not found; a value
    // of another type is an error (std::invalid_argument).
    template <class R, class T>
    static std::optional<R> GetFieldValue(
        const T& obj, std::string_view name, BindingFlags bindingFlags,
        const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        auto [object, type] = Resolve(obj, registry);
        if (!type) return std::nullopt;
        const Engine::FieldInfo* field = GetSpecificField(*type, name, bindingFlags);
        if (!field) return std::nullopt;
        std::any value = field->Get(type->CastTo(object, field->DeclaringType()));
        if constexpr (std::is_same_v<R, std::any>) {
            return value;
        } else {
            if (const R* typed = std::any_cast<R>(&value)) return *typed;
            throw std::invalid_argument("field '" + std::string(name) + "' holds a " +
                                        field->ValueTypeName() + ", not the asked type");
        }
    }
    template <class T>
    static bool SetFieldValue(T& obj, std::string_view name, const std::any& value, BindingFlags flags,
                              const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        auto [object, type] = Resolve(obj, registry);
        return type && SetFieldValue(const_cast<void*>(object), *type, name, value, flags);
    }
    template <class T>
    static bool SetPropertyValue(T& obj, std::string_view name, const std::any& value,
                                 BindingFlags bindingFlags,
                                 const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        auto [object, type] = Resolve(obj, registry);
        return type && SetPropertyValue(const_cast<void*>(object), *type, name, value, bindingFlags);
    }

private:
    template <class T>
    static std::pair<const void*, const Engine::TypeInfo*> Resolve(const T& obj,
                                                                   const Engine::TypeRegistry& registry) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (const Engine::TypeInfo* dynamicType = registry.Find(typeid(obj)))
                return {dynamic_cast<const void*>(&obj), dynamicType};
        }
        return {&obj, registry.template Of<T>()};
    }
};

}  // namespace Zarvex::Extensions
