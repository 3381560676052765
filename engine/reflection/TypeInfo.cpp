/*
 * Answers questions about registered types: how they relate, which members they have, and how to
 * create an instance or move a pointer between its parts. Nearly all of it walks the _base links
 * and interface lists that TypeBuilder filled in. Types are compared by address, so the ones
 * compared must come from the same registry. Single lookups go from the type upwards and let the
 * nearest match win, while the full member lists run from the root down.
 */
#include "engine/reflection/TypeInfo.h"

#include "engine/reflection/TypeRegistry.h"

namespace Engine {

// "Zarvex.Ads.AdsManager+Placement" becomes "AdsManager+Placement" and then "Placement". A name
// with neither separator comes back whole.
std::string TypeInfo::ShortName() const {
    std::string name = _name;
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
    if (auto plus = name.rfind('+'); plus != std::string::npos) name = name.substr(plus + 1);
    return name;
}

bool TypeInfo::IsComponent() const {
    for (const TypeInfo* type = this; type; type = type->_base)
        if (type->_isComponent) return true;
    return false;
}

// Starts at _base, so a type is not a subclass of itself.
bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* type = _base; type; type = type->_base)
        if (type == &other) return true;
    return false;
}

// The recursion covers interfaces that extend others. An interface does not implement itself;
// IsAssignableTo adds that case.
bool TypeInfo::Implements(const TypeInfo& interfaceType) const {
    for (const TypeInfo* type = this; type; type = type->_base)
        for (const TypeInfo* declared : type->_interfaces)
            if (declared == &interfaceType || declared->Implements(interfaceType)) return true;
    return false;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& other) const {
    return this == &other || IsSubclassOf(other) || Implements(other);
}

// Searches depth first, the base before the interfaces, adjusting the address at each step, and
// returns the first route found. The object must point at this type's part, or the stored casts
// compute wrong addresses.
void* TypeInfo::CastTo(void* object, const TypeInfo& target) const {
    if (!object) return nullptr;
    if (this == &target) return object;
    if (_base)
        if (void* cast = _base->CastTo(_toBase(object), target)) return cast;
    for (std::size_t i = 0; i < _interfaces.size(); ++i)
        if (void* cast = _interfaces[i]->CastTo(_toInterface[i](object), target)) return cast;
    return nullptr;
}

const void* TypeInfo::CastTo(const void* object, const TypeInfo& target) const {
    return CastTo(const_cast<void*>(object), target);
}

namespace {
template <typename Info>
std::vector<const Info*> Collect(const TypeInfo* type,
                                 const std::vector<std::unique_ptr<Info>>& (TypeInfo::*members)() const) {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front reverses the walk, so the root comes first. A derived member with the
    // same name as a base one does not replace it; both are listed.
    for (; type; type = type->Base()) chain.insert(chain.begin(), type);
    std::vector<const Info*> out;
    for (const TypeInfo* level : chain)
        for (const auto& member : (level->*members)()) out.push_back(member.get());
    return out;
}

template <typename Info>
const Info* FindByName(const TypeInfo* type, std::string_view name,
                       const std::vector<std::unique_ptr<Info>>& (TypeInfo::*members)() const) {
    // The opposite direction to Collect: a derived member hides a base one of the same name.
    // Interfaces are not searched.
    for (; type; type = type->Base())
        for (const auto& member : (type->*members)())
            if (member->Name() == name) return member.get();
    return nullptr;
}
}  // namespace

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    return Collect(this, &TypeInfo::Fields);
}
std::vector<const PropertyInfo*> TypeInfo::AllProperties() const {
    return Collect(this, &TypeInfo::Properties);
}
std::vector<const MethodInfo*> TypeInfo::AllMethods() const {
    return Collect(this, &TypeInfo::Methods);
}

std::vector<const FieldInfo*> TypeInfo::SerializedFields() const {
    std::vector<const FieldInfo*> out;
    for (const FieldInfo* field : AllFields())
        if (field->IsSerialized()) out.push_back(field);
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    return FindByName(this, name, &TypeInfo::Fields);
}
const PropertyInfo* TypeInfo::FindProperty(std::string_view name) const {
    return FindByName(this, name, &TypeInfo::Properties);
}
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    return FindByName(this, name, &TypeInfo::Methods);
}

const Attribute* TypeInfo::FindAttribute(std::string_view typeName, bool inherit) const {
    // Without inherit the step yields null and the loop ends after this type.
    for (const TypeInfo* type = this; type; type = inherit ? type->_base : nullptr)
        if (const Attribute* found = Engine::FindAttribute(type->_attributes, typeName)) return found;
    return nullptr;
}

// Matches whole values only: with entries for 1 and 2, the value 3 gives an empty string.
std::string TypeInfo::EnumName(std::int64_t value) const {
    for (const EnumValue& entry : _enumValues)
        if (entry.Value == value) return entry.Name;
    return {};
}

// On false, value is left untouched.
bool TypeInfo::EnumValueOf(std::string_view name, std::int64_t& value) const {
    for (const EnumValue& entry : _enumValues)
        if (entry.Name == name) {
            value = entry.Value;
            return true;
        }
    return false;
}

std::shared_ptr<void> TypeInfo::CreateInstance() const {
    if (!_factory || IsAbstract()) return nullptr;
    return _factory();
}

// The hooks are the object's own: the nearest registered one runs, once.
void TypeInfo::RunBeforeSerialize(void* object) const {
    for (const TypeInfo* type = this; type; type = type->_base) {
        if (type->_beforeSerialize) {
            // The hook casts its void* to the type it was registered for, so it needs that type's
            // part, not this one's. Returning here means a base's hook does not run as well; a
            // derived hook that needs it must call it itself.
            type->_beforeSerialize(CastTo(object, *type));
            return;
        }
    }
}

void TypeInfo::RunAfterDeserialize(void* object) const {
    for (const TypeInfo* type = this; type; type = type->_base) {
        if (type->_afterDeserialize) {
            // Same cast and same single run as in RunBeforeSerialize.
            type->_afterDeserialize(CastTo(object, *type));
            return;
        }
    }
}

}  // namespace Engine
