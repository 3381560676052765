#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"

namespace Engine {

// Writes registered records as compact JSON and reads them back.
//
// Stored fields are the instance fields that are public or marked
// MemberFlags::Serialized, base type first, each type in declaration order,
// named exactly as registered. Enumerations are integers, 32-bit floats are
// written in their shortest form (they read back as the same float), nested
// records are objects, lists arrays, text-keyed maps objects. Reading goes by
// exact field names: unknown keys are ignored, missing ones keep the record's
// defaults, a value of the wrong shape keeps the default and is reported as
// a warning. The type's OnBeforeSerialize hook runs before a record is
// written and OnAfterDeserialize after it is read, nested records included.
class RecordSerializer {
public:
    struct ReadResult {
        bool Ok = false;
        std::string Error;                  // why the text could not be read at all
        std::vector<std::string> Warnings;  // fields left at their defaults, and why
        explicit operator bool() const { return Ok; }
    };

    // Records with their run-time type when T is polymorphic. An unregistered
    // type writes "{}" and an error line.
    template <typename T>
    static std::string ToJson(const T& record, const TypeRegistry& registry = TypeRegistry::Main()) {
        const void* object = &record;
        const TypeInfo* type = FindType(record, registry, object);
        return type ? ToJson(object, *type) : Unregistered(typeid(record).name());
    }
    static std::string ToJson(const void* record, const TypeInfo& type);
    static OrderedJson ToJsonValue(const void* record, const TypeInfo& type);

    // Reads the text into an existing record, keeping what the text does not name.
    template <typename T>
    static ReadResult FromJsonOverwrite(std::string_view text, T& record,
                                        const TypeRegistry& registry = TypeRegistry::Main()) {
        const void* object = &record;
        const TypeInfo* type = FindType(record, registry, object);
        if (!type)
            return ReadResult{false, std::string("type is not registered: ") + typeid(record).name(), {}};
        return FromJsonOverwrite(text, const_cast<void*>(object), *type);
    }
    static ReadResult FromJsonOverwrite(std::string_view text, void* record, const TypeInfo& type);
    static ReadResult FromJsonValue(const OrderedJson& json, void* record, const TypeInfo& type);

    // A new default T filled from the text; nothing (and `error` set) when
    // the text cannot be read.
    template <typename T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr,
                                     const TypeRegistry& registry = TypeRegistry::Main()) {
        T record{};
        ReadResult result = FromJsonOverwrite(text, record, registry);
        if (!result) {
            if (error) *error = result.Error;
            return std::nullopt;
        }
        return record;
    }

    // Compact text of any JSON value; invalid UTF-8 in texts is replaced, not fatal.
    static std::string Dump(const OrderedJson& json);
    // Parses text; nothing (and `error` set) when it is not JSON.
    static std::optional<OrderedJson> Parse(std::string_view text, std::string* error = nullptr);

    // Logs the unregistered type and gives "{}".
    static std::string Unregistered(const char* typeName);

private:
    template <typename T>
    static const TypeInfo* FindType(const T& record, const TypeRegistry& registry, const void*& object) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (const TypeInfo* dynamicType = registry.Find(typeid(record))) {
                object = dynamic_cast<const void*>(&record);
                return dynamicType;
            }
        }
        object = &record;
        return registry.template Of<T>();
    }
};

}  // namespace Engine
