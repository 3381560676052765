#pragma once
#include <string>
#include <typeinfo>

#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Services {

// A service type as named by a caller: its registered type, or none (with its C++ name kept
// for the lines that mention it).
struct ServiceType {
    const Engine::TypeInfo* info = nullptr;
    std::string name;

    ServiceType() = default;
    ServiceType(const Engine::TypeInfo* type) : info(type), name(type ? type->Name() : std::string()) {}
    ServiceType(const Engine::TypeInfo* type, std::string fallbackName)
        : info(type), name(type ? type->Name() : std::move(fallbackName)) {}

    template <class T>
    static ServiceType Of(const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        return ServiceType(registry.Of<T>(), DottedName(typeid(T)));
    }
    // The C++ name of a type, demangled, namespaces joined by dots.
    static std::string DottedName(const std::type_info& type);
};

}  // namespace Zarvex::Services
