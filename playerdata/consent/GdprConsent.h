#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// The consent route's reply data; nothing of it is read.
struct GdprConsent {
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* TypeName = "GdprConsent";
    std::string ToString() const { return {}; }
};

}  // namespace Zarvex::GDPR
