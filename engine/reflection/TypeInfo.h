#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflection/Attribute.h"
#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/PropertyInfo.h"

namespace Engine {

class Component;
class TypeRegistry;

struct EnumValue {
    std::string Name;
    std::int64_t Value = 0;
};

// One registered type. Its qualified name is the namespace, dotted, then the
// type's name, with nested types joined by "+": "Zarvex.Logging.ZarLogger",
// "Zarvex.Ads.AdsManager+Placement". Members are kept in declaration order.
class TypeInfo {
public:
    const std::string& Name() const { return _name; }
    // The part after the last "." and then after the last "+".
    std::string ShortName() const;
    std::type_index Id() const { return _id; }
    const TypeRegistry& Registry() const { return *_registry; }

    const TypeInfo* Base() const { return _base; }
    // The interfaces this type declares itself; Implements() also follows bases.
    const std::vector<const TypeInfo*>& Interfaces() const { return _interfaces; }
    bool IsInterface() const { return _isInterface; }
    bool IsAbstract() const { return _isAbstract || _isInterface; }
    bool IsEnum() const { return _isEnum; }
    // A scene component type (this or a base was registered as one).
    bool IsComponent() const;

    // Strictly below `other` in the base chain.
    bool IsSubclassOf(const TypeInfo& other) const;
    // Declares or inherits the interface (interfaces extend interfaces too).
    bool Implements(const TypeInfo& interfaceType) const;
    // The same type, a subclass or an implemented interface.
    bool IsAssignableTo(const TypeInfo& other) const;

    // Converts a pointer to this type's part of an object into a pointer to
    // `target`'s part (an upcast along bases and interfaces); null when
    // `target` is not reachable.
    void* CastTo(void* object, const TypeInfo& target) const;
    const void* CastTo(const void* object, const TypeInfo& target) const;

    // Declared here only, in declaration order.
    const std::vector<std::unique_ptr<FieldInfo>>& Fields() const { return _fields; }
    const std::vector<std::unique_ptr<PropertyInfo>>& Properties() const { return _properties; }
    const std::vector<std::unique_ptr<MethodInfo>>& Methods() const { return _methods; }
    // Base-most type first, each level in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    std::vector<const PropertyInfo*> AllProperties() const;
    std::vector<const MethodInfo*> AllMethods() const;
    // What the record serialiser stores: instance fields that are public or marked, base first.
    std::vector<const FieldInfo*> SerializedFields() const;
    // By exact name, on this type first and then up the base chain; null when none.
    const FieldInfo* FindField(std::string_view name) const;
    const PropertyInfo* FindProperty(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    const AttributeList& Attributes() const { return _attributes; }
    const Attribute* FindAttribute(std::string_view typeName, bool inherit = true) const;

    // Enumerations: the registered names and values, in registration order.
    const std::vector<EnumValue>& EnumValues() const { return _enumValues; }
    // Empty when no registered name has that value.
    std::string EnumName(std::int64_t value) const;
    bool EnumValueOf(std::string_view name, std::int64_t& value) const;

    // A new default instance, owned by the pointer, which points at the whole
    // object (this type's part). Null for abstract types and interfaces.
    bool CanCreate() const { return static_cast<bool>(_factory); }
    std::shared_ptr<void> CreateInstance() const;
    // The instance seen as T (a base or interface of this type); null when
    // it cannot be created or T is not reachable.
    template <typename T>
    std::shared_ptr<T> Create() const;  // defined in TypeRegistry.h

    // Component types get an adding factory from the object model: it adds a
    // new component of this type to the given game object and returns it
    // (this type's part), or null.
    using AddComponentFactory = std::function<void*(void* gameObject, const TypeInfo& type)>;
    const AddComponentFactory& AddComponent() const { return _addComponent; }
    void SetAddComponentFactory(AddComponentFactory factory) const { _addComponent = std::move(factory); }

    // This type's part of a scene component whose dynamic type is this one or below it; null
    // for other components and for types not registered as components.
    void* PartOf(Component& component) const { return _fromComponent ? _fromComponent(&component) : nullptr; }

    // The record serialiser's hooks; run for this type and its bases, base first.
    void RunBeforeSerialize(void* object) const;
    void RunAfterDeserialize(void* object) const;

private:
    template <typename>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string _name;
    std::type_index _id = typeid(void);
    const TypeRegistry* _registry = nullptr;
    const TypeInfo* _base = nullptr;
    void* (*_toBase)(void*) = nullptr;
    std::vector<const TypeInfo*> _interfaces;
    std::vector<void* (*)(void*)> _toInterface;
    bool _isInterface = false;
    bool _isAbstract = false;
    bool _isEnum = false;
    bool _isComponent = false;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
    std::vector<std::unique_ptr<PropertyInfo>> _properties;
    std::vector<std::unique_ptr<MethodInfo>> _methods;
    AttributeList _attributes;
    std::vector<EnumValue> _enumValues;
    std::function<std::shared_ptr<void>()> _factory;
    mutable AddComponentFactory _addComponent;
    void* (*_fromComponent)(Component*) = nullptr;
    std::function<void(void*)> _beforeSerialize;
    std::function<void(void*)> _afterDeserialize;
};

}  // namespace Engine
