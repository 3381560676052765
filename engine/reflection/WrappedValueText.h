#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"

namespace Engine {

// A value kept as the text of a one-field record, {"value": v}, in the record serialiser's
// form: how the typed stores keep objects, so every store that keeps them shares one codec.
class WrappedValueText {
public:
    // {"value": v}; {"value":null} for no value.
    template <typename T>
    static std::string Write(const T* value, const TypeRegistry& registry = TypeRegistry::Main()) {
        OrderedJson wrapped = OrderedJson::object();
        wrapped["value"] = value ? ValueTraits<T>::ToJson(*value, registry) : OrderedJson(nullptr);
        return RecordSerializer::Dump(wrapped);
    }

    // The value of a stored text; false (with `error`) when it does not read. A null or missing
    // "value" reads as no value.
    template <typename T>
    static bool Read(std::string_view text, std::shared_ptr<T>& out, std::string& error,
                     const TypeRegistry& registry = TypeRegistry::Main()) {
        auto parsed = RecordSerializer::Parse(text, &error);
        if (!parsed) return false;
        if (!parsed->is_object()) {
            error = std::string("expected {\"value\": ...}, found ") + parsed->type_name();
            return false;
        }
        auto found = parsed->find("value");
        // A missing member keeps the wrapper's default: no object.
        if (found == parsed->end()) {
            out = nullptr;
            return true;
        }
        return ReadValue<T>(*found, out, error, registry);
    }

    // The value itself, unwrapped; null reads as no value.
    template <typename T>
    static bool ReadValue(const OrderedJson& value, std::shared_ptr<T>& out, std::string& error,
                          const TypeRegistry& registry = TypeRegistry::Main()) {
        if (value.is_null()) {
            out = nullptr;
            return true;
        }
        auto object = std::make_shared<T>();
        ReadContext context{registry, "value", {}};
        if (!ValueTraits<T>::FromJson(*object, value, context)) {
            error = context.Warnings.empty() ? "the value does not read" : context.Warnings.front();
            return false;
        }
        out = std::move(object);
        return true;
    }
};

}  // namespace Engine
