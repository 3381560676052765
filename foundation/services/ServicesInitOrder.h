#pragma once
#include <string>
#include <vector>

namespace Zarvex::Services {

// Authoring settings asset: the assemblies searched for marked services when the start order is
// written. Not read at run time.
class ServicesInitOrder {
public:
    std::vector<std::string> servicesAssemblyNames;
};

}  // namespace Zarvex::Services
