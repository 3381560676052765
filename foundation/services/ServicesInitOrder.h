#pragma once
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

// Authoring settings asset: the assemblies searched for marked services when the start order is
// written. Not read at run time.
class ServicesInitOrder {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<std::string> servicesAssemblyNames;
};

}  // namespace Zarvex::Services
