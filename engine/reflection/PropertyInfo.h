#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflection/Attribute.h"
#include "engine/reflection/ValueKind.h"
#include "engine/reflection/ValueTraits.h"

namespace Engine {

class TypeInfo;

// A registered property: a getter and, unless read-only, a setter. Never
// written by the record serialiser. Object pointers as for FieldInfo.
class PropertyInfo {
public:
    const std::string& Name() const { return _name; }
    const TypeInfo& DeclaringType() const { return *_declaringType; }
    ValueKind Kind() const { return _kind; }
    std::type_index ValueTypeId() const { return _valueTypeId; }
    std::string ValueTypeName() const;
    const TypeInfo* ValueType() const;
    bool IsStatic() const { return _isStatic; }
    bool IsPublic() const { return _isPublic; }
    bool CanRead() const { return static_cast<bool>(_get); }
    bool CanWrite() const { return static_cast<bool>(_set); }

    const AttributeList& Attributes() const { return _attributes; }
    const Attribute* FindAttribute(std::string_view typeName) const;

    // Empty when the property cannot be read.
    std::any Get(const void* object) const;
    // False when read-only or `value` is not of the property's type.
    bool Set(void* object, const std::any& value) const;
    OrderedJson GetJson(const void* object) const;
    bool SetJson(void* object, const OrderedJson& value, std::string* error = nullptr) const;

private:
    template <typename>
    friend class TypeBuilder;

    std::string _name;
    const TypeInfo* _declaringType = nullptr;
    ValueKind _kind = ValueKind::Other;
    std::type_index _valueTypeId = typeid(void);
    bool _isStatic = false;
    bool _isPublic = true;
    AttributeList _attributes;
    std::function<std::any(const void*)> _get;
    std::function<bool(void*, const std::any&)> _set;
    std::function<OrderedJson(const void*)> _toJson;
    std::function<bool(void*, const OrderedJson&, ReadContext&)> _fromJson;
    std::function<std::string()> _typeName;
    std::function<const TypeInfo*()> _valueType;
};

}  // namespace Engine
