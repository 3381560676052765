#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Api {

// How a backend request is authenticated; the value names the URL segment.
enum class AuthType : std::int32_t {
    PUBLIC = 0,
    PLAYER = 1,
    SIGNED = 2,
    ADMIN = 3,
    APP_ADMIN = 4,
    ORG_ADMIN = 5
};

// Registers the enumeration with the type registry.
void RegisterAuthType(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Api
