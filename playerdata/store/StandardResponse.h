#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// The common part of every player-data reply. Its text names the id, never the token.
class StandardResponse {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* TypeName = "StandardResponse";
    std::string id;
    std::string token;

    const std::string& Id() const { return id; }
    const std::string& Token() const { return token; }
    std::string ToString() const { return "ID: " + id; }
};

}  // namespace Zarvex::DataCacheNS
