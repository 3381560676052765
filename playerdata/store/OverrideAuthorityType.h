#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

enum class OverrideAuthorityType : std::int32_t {
    ClientAuthority = 0,
    ServerAuthority = 1,
    CustomAuthority = 2
};

// Registers the enumeration with the type registry.
void RegisterOverrideAuthorityType(Engine::TypeRegistry& registry);

}  // namespace Zarvex::DataCacheNS
