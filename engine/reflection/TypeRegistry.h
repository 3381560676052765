#pragma once
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflection/TypeInfo.h"

namespace Engine {

template <typename T>
class TypeBuilder;

// The run's registry of types: filled at start-up by explicit per-folder
// registration functions called in a fixed order (RegisterEngineTypes first,
// then each system folder's), read by the service registry, the scene loader,
// the record serialiser, content loading and the in-game editor. Lookups may
// come from any thread; registration happens on the main thread before use.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry the program shares; tests may build their own.
    static TypeRegistry& Main();

    // Registration (TypeBuilder.h). A name or C++ type registered twice is
    // an error on the engine log; the first registration stays.
    template <typename T>
    TypeBuilder<T> Class(std::string qualifiedName);
    template <typename T>
    TypeBuilder<T> Interface(std::string qualifiedName);
    template <typename E>
    TypeBuilder<E> Enum(std::string qualifiedName, std::vector<EnumValue> values);

    // By qualified name, exact; null when none.
    const TypeInfo* Find(std::string_view qualifiedName) const;
    const TypeInfo* Find(std::type_index type) const;
    template <typename T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }

    // Every type in registration order.
    std::vector<const TypeInfo*> All() const;
    // Every type assignable to `base` (subclasses and implementers, not `base`
    // itself) in registration order; abstract ones and interfaces only when asked.
    std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base, bool includeAbstract = false) const;

    // A new instance of the named type seen as T; null when the name is
    // unknown, the type cannot be created or is not a T.
    template <typename T>
    std::shared_ptr<T> Create(std::string_view qualifiedName) const {
        const TypeInfo* type = Find(qualifiedName);
        return type ? type->Create<T>() : nullptr;
    }

private:
    template <typename>
    friend class TypeBuilder;

    // Adds a new type, or returns a detached one (logged) for a duplicate.
    TypeInfo& Add(std::string qualifiedName, std::type_index id);

    mutable std::shared_mutex _lock;
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::vector<std::unique_ptr<TypeInfo>> _rejected;
    std::unordered_map<std::string, const TypeInfo*> _byName;
    std::unordered_map<std::type_index, const TypeInfo*> _byId;
};

// The registered type of T in the shared registry, or null.
template <typename T>
const TypeInfo* TypeOf() {
    return TypeRegistry::Main().Of<T>();
}

template <typename T>
std::shared_ptr<T> TypeInfo::Create() const {
    const TypeInfo* target = _registry->Of<T>();
    if (!target) return nullptr;
    std::shared_ptr<void> instance = CreateInstance();
    if (!instance) return nullptr;
    void* cast = CastTo(instance.get(), *target);
    if (!cast) return nullptr;
    return std::shared_ptr<T>(instance, static_cast<T*>(cast));
}

}  // namespace Engine
