#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflection/Attribute.h"
#include "engine/reflection/ValueKind.h"
#include "engine/reflection/ValueTraits.h"

namespace Engine {

class TypeInfo;

struct ParameterInfo {
    std::string Name;  // empty unless given at registration
    ValueKind Kind = ValueKind::Other;
    std::type_index TypeId = typeid(void);
    std::function<std::string()> TypeNameOf;
    std::string TypeName() const { return TypeNameOf ? TypeNameOf() : std::string(); }
};

// A registered method, invoked with its arguments as std::any (each of the
// parameter's own type, by value) or as a JSON array.
class MethodInfo {
public:
    const std::string& Name() const { return _name; }
    const TypeInfo& DeclaringType() const { return *_declaringType; }
    bool IsStatic() const { return _isStatic; }
    bool IsPublic() const { return _isPublic; }
    bool ReturnsVoid() const { return _returnsVoid; }
    std::type_index ReturnTypeId() const { return _returnTypeId; }
    const std::vector<ParameterInfo>& Parameters() const { return _parameters; }

    const AttributeList& Attributes() const { return _attributes; }
    const Attribute* FindAttribute(std::string_view typeName) const;

    // False with `error` set when the arguments do not match; `result` gets
    // the returned value (empty for void). Static methods ignore `object`.
    bool Invoke(void* object, const std::vector<std::any>& arguments, std::any* result = nullptr,
                std::string* error = nullptr) const;
    bool InvokeJson(void* object, const OrderedJson& arguments, std::any* result = nullptr,
                    std::string* error = nullptr) const;

private:
    template <typename>
    friend class TypeBuilder;

    std::string _name;
    const TypeInfo* _declaringType = nullptr;
    bool _isStatic = false;
    bool _isPublic = true;
    bool _returnsVoid = true;
    std::type_index _returnTypeId = typeid(void);
    std::vector<ParameterInfo> _parameters;
    AttributeList _attributes;
    std::function<bool(void*, const std::vector<std::any>&, std::any*, std::string*)> _invoke;
    std::function<bool(const OrderedJson&, std::vector<std::any>&, ReadContext&)> _argumentsFromJson;
};

}  // namespace Engine
