#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Utils {

class TypeReflection {
public:
    // A new default instance of every registered type (the registry is the "assembly") that a T can
    // hold and that is neither abstract nor an interface, in registration order. A type that cannot be
    // made is written to the engine log at exception level and skipped.
    template <class T>
    static void GetInstancesFromAssembly(const Engine::TypeRegistry& assembly,
                                         std::vector<std::shared_ptr<T>>& instances) {
        const Engine::TypeInfo* target = assembly.template Of<T>();
        if (!target) {
            Engine::Debug::LogException(std::string("[TypeReflection] ") + typeid(T).name() +
                                        " is not registered; no instances made.");
            return;
        }
        for (const Engine::TypeInfo* type : assembly.All()) {
            if (type->IsAbstract() || !type->IsAssignableTo(*target)) continue;
            try {
                if (!type->CanCreate()) throw std::runtime_error("it has no default constructor");
                std::shared_ptr<T> instance = type->template Create<T>();
                if (!instance) throw std::runtime_error("its factory made nothing");
                instances.push_back(std::move(instance));
            } catch (const std::exception& e) {
                Engine::Debug::LogException("[TypeReflection] Could not make an instance of " + type->Name() +
                                            ": " + e.what());
            }
        }
    }
    template <class T>
    static void GetInstancesFromAssembly(std::vector<std::shared_ptr<T>>& instances) {
        GetInstancesFromAssembly(Engine::TypeRegistry::Main(), instances);
    }
};

}  // namespace Zarvex::Utils
