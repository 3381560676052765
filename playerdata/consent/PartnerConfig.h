#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// One partner and the address of its privacy-policy page.
struct PartnerConfig {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string Name;
    std::string Url;
};

}  // namespace Zarvex::GDPR
