/*
 * Reads and writes one registered field through callbacks stored with it, so callers need not know
 * the field's C++ type. Type names, value types and std::any access tolerate a missing callback,
 * while the JSON and address paths call theirs unchecked and so need them set.
 */
#include "engine/reflection/FieldInfo.h"

#include "engine/reflection/TypeRegistry.h"

namespace Engine {

std::string FieldInfo::ValueTypeName() const {
    return _typeName ? _typeName() : std::string();
}
const TypeInfo* FieldInfo::ValueType() const {
    return _valueType ? _valueType() : nullptr;
}

// Static wins over the other flags; NonPublic with Serialized (1 | 2 = 3) is stored, NonPublic
// alone is not.
bool FieldInfo::IsSerialized() const {
    if (IsStatic()) return false;
    if (IsPublic()) return !HasFlag(_flags, MemberFlags::NonSerialized);
    return HasFlag(_flags, MemberFlags::Serialized);
}

const Attribute* FieldInfo::FindAttribute(std::string_view typeName) const {
    return Engine::FindAttribute(_attributes, typeName);
}

OrderedJson FieldInfo::GetJson(const void* object) const {
    return _toJson(object);
}

bool FieldInfo::SetJson(void* object, const OrderedJson& value, ReadContext& context) const {
    return _fromJson(object, value, context);
}

bool FieldInfo::SetJson(void* object, const OrderedJson& value, std::string* error) const {
    ReadContext context{_declaringType->Registry(), _name, {}};
    bool ok = _fromJson(object, value, context);
    if (error) {
        error->clear();
        for (const auto& warning : context.Warnings) *error += (error->empty() ? "" : "; ") + warning;
    }
    // A warning makes this false even when the reader returned true.
    return ok && context.Warnings.empty();
}

std::any FieldInfo::Get(const void* object) const {
    return _get ? _get(object) : std::any();
}

bool FieldInfo::Set(void* object, const std::any& value) const {
    return _set && _set(object, value);
}

void* FieldInfo::Address(void* object) const {
    return _address(object);
}

}  // namespace Engine
