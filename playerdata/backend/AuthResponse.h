#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Login {

// The data of the login and alias replies. Its text names the id only, never the token.
class AuthResponse {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* TypeName = "AuthResponse";
    std::string id;
    std::string token;

    const std::string& Id() const { return id; }
    const std::string& Token() const { return token; }
    std::string ToString() const { return "id: " + id; }
};

}  // namespace Zarvex::Login
