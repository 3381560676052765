/*
 * Stores the run's type descriptions and answers lookups by name, by C++ type or by base type. Add
 * enters a new TypeInfo in both indexes and returns it as a mutable reference; Find, All and
 * DerivedFrom then hand out const pointers to the same objects. One shared mutex guards the
 * containers but not the contents of a TypeInfo, so a type should be fully described before other
 * threads look it up.
 */
#include "engine/reflection/TypeRegistry.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

TypeRegistry& TypeRegistry::Main() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string qualifiedName, std::type_index id) {
    auto type = std::make_unique<TypeInfo>();
    type->_name = std::move(qualifiedName);
    type->_id = id;
    type->_registry = this;
    // The reference is to the heap object, so it survives the move of the unique_ptr and later
    // growth of _types.
    TypeInfo& added = *type;
    std::unique_lock guard(_lock);
    if (type->_name.empty() || _byName.count(type->_name) || _byId.count(id)) {
        std::string name = type->_name;
        // A refused type is still owned here, so the caller can go on using the returned
        // reference, but no lookup or listing reaches it. Adding "A" twice leaves Find("A") on the
        // first.
        _rejected.push_back(std::move(type));
        guard.unlock();
        Debug::LogError("[TypeRegistry] Type '" + name + "' (" + id.name() +
                        ") is already registered or has no name; the first registration stays.");
        return added;
    }
    _byName.emplace(added._name, &added);
    _byId.emplace(id, &added);
    _types.push_back(std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view qualifiedName) const {
    std::shared_lock guard(_lock);
    auto it = _byName.find(std::string(qualifiedName));
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    std::shared_lock guard(_lock);
    auto it = _byId.find(type);
    return it == _byId.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::shared_lock guard(_lock);
    std::vector<const TypeInfo*> out;
    out.reserve(_types.size());
    for (const auto& type : _types) out.push_back(type.get());
    return out;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base, bool includeAbstract) const {
    std::vector<const TypeInfo*> out;
    // All takes and releases the lock itself, so the tests below run on a copied list without
    // holding it.
    for (const TypeInfo* type : All()) {
        if (type == &base || !type->IsAssignableTo(base)) continue;
        if (!includeAbstract && type->IsAbstract()) continue;
        out.push_back(type);
    }
    return out;
}

namespace Detail {
void LogRegistrationError(const std::string& typeName, const char* what, const char* name) {
    Debug::LogError("[TypeRegistry] " + typeName + ": " + what + " '" + name + "' is not registered.");
}

std::string RegisteredName(const TypeRegistry& registry, std::type_index type, const char* fallback) {
    const TypeInfo* found = registry.Find(type);
    return found ? found->Name() : std::string(fallback);
}

const TypeInfo* RegisteredType(const TypeRegistry& registry, std::type_index type) {
    return registry.Find(type);
}
}  // namespace Detail

}  // namespace Engine
