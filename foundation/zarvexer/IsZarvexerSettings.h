#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IsZarvexer {

// The staff check's settings asset.
class IsZarvexerSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "IsZarvexer/IsZarvexerSettings";

    bool EnforceAndroid = false;
};

}  // namespace Zarvex::IsZarvexer
