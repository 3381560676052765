#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflection/Attribute.h"
#include "engine/reflection/MemberFlags.h"
#include "engine/reflection/ValueKind.h"
#include "engine/reflection/ValueTraits.h"

namespace Engine {

class TypeInfo;

// One registered field. Object pointers handed to it point at the declaring
// type's part of the object (TypeInfo::CastTo gives that from any registered
// view); static fields ignore the pointer.
class FieldInfo {
public:
    const std::string& Name() const { return _name; }
    const TypeInfo& DeclaringType() const { return *_declaringType; }
    ValueKind Kind() const { return _kind; }
    std::type_index ValueTypeId() const { return _valueTypeId; }
    // The value type as the registry prints it: "int", "List<float>", a record's qualified name.
    std::string ValueTypeName() const;
    // The registered record or enumeration type of the value (of the elements for lists and maps), or null.
    const TypeInfo* ValueType() const;

    MemberFlags Flags() const { return _flags; }
    bool IsStatic() const { return HasFlag(_flags, MemberFlags::Static); }
    bool IsPublic() const { return !HasFlag(_flags, MemberFlags::NonPublic); }
    bool IsSerialized() const;

    const AttributeList& Attributes() const { return _attributes; }
    const Attribute* FindAttribute(std::string_view typeName) const;

    OrderedJson GetJson(const void* object) const;
    // False (and the field unchanged) when the JSON does not fit the field.
    bool SetJson(void* object, const OrderedJson& value, ReadContext& context) const;
    bool SetJson(void* object, const OrderedJson& value, std::string* error = nullptr) const;

    // The value as its own C++ type (an enum as the enum, a list as the vector).
    std::any Get(const void* object) const;
    // False when `value` does not hold exactly the field's C++ type.
    bool Set(void* object, const std::any& value) const;
    // The field itself, for nested records and lists the editor walks into.
    void* Address(void* object) const;

    template <typename V>
    V* As(void* object) const {
        return _valueTypeId == std::type_index(typeid(V)) ? static_cast<V*>(Address(object)) : nullptr;
    }

private:
    template <typename>
    friend class TypeBuilder;
    friend class TypeInfo;

    std::string _name;
    const TypeInfo* _declaringType = nullptr;
    ValueKind _kind = ValueKind::Other;
    std::type_index _valueTypeId = typeid(void);
    MemberFlags _flags = MemberFlags::None;
    AttributeList _attributes;
    std::function<void*(void*)> _address;
    std::function<OrderedJson(const void*)> _toJson;
    std::function<bool(void*, const OrderedJson&, ReadContext&)> _fromJson;
    std::function<std::any(const void*)> _get;
    std::function<bool(void*, const std::any&)> _set;
    std::function<std::string()> _typeName;
    std::function<const TypeInfo*()> _valueType;
};

}  // namespace Engine
