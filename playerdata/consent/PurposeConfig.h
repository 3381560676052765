#pragma once
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// One consent purpose of the built-in table.
struct PurposeConfig {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string Id;
    // Cannot be declined: its answer is always 2.
    bool Mandatory = false;
    // The services that rely on the purpose (informative).
    std::vector<std::string> NeededFlags;
    std::vector<std::string> Partners;
    std::string TitleKey;
    std::string DescriptionKey;
};

}  // namespace Zarvex::GDPR
