/*
 * Reads and writes a registered property through stored callbacks, as std::any or JSON. An absent
 * callback marks a direction the property does not support: reads then give an empty value and
 * writes return false.
 */
#include "engine/reflection/PropertyInfo.h"

#include "engine/reflection/TypeRegistry.h"

namespace Engine {

std::string PropertyInfo::ValueTypeName() const {
    return _typeName ? _typeName() : std::string();
}
const TypeInfo* PropertyInfo::ValueType() const {
    return _valueType ? _valueType() : nullptr;
}

const Attribute* PropertyInfo::FindAttribute(std::string_view typeName) const {
    return Engine::FindAttribute(_attributes, typeName);
}

std::any PropertyInfo::Get(const void* object) const {
    return _get ? _get(object) : std::any();
}

bool PropertyInfo::Set(void* object, const std::any& value) const {
    return _set && _set(object, value);
}

// Without a reader callback this is JSON null, the default OrderedJson value.
OrderedJson PropertyInfo::GetJson(const void* object) const {
    return _toJson ? _toJson(object) : OrderedJson();
}

bool PropertyInfo::SetJson(void* object, const OrderedJson& value, std::string* error) const {
    if (!_fromJson) {
        if (error) *error = _name + ": read-only";
        return false;
    }
    ReadContext context{_declaringType->Registry(), _name, {}};
    bool ok = _fromJson(object, value, context);
    if (error) {
        error->clear();
        for (const auto& warning : context.Warnings) *error += (error->empty() ? "" : "; ") + warning;
    }
    // A setter callback that returned true still counts as failed here if it left warnings.
    return ok && context.Warnings.empty();
}

}  // namespace Engine
