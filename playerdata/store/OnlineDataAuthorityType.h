#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// Which side wins a merge without a rule: the device's value (a fetched value is taken only for
// a key the device lacks) or the fetched one.
enum class OnlineDataAuthorityType : std::int32_t { ClientAuthority = 0, ServerAuthority = 1 };

// Registers the enumeration with the type registry.
void RegisterOnlineDataAuthorityType(Engine::TypeRegistry& registry);

}  // namespace Zarvex::DataCacheNS
