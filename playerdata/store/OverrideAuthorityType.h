#pragma once
#include <cstdint>

namespace Zarvex::DataCacheNS {

enum class OverrideAuthorityType : std::int32_t { ClientAuthority = 0, ServerAuthority = 1, CustomAuthority = 2 };

}  // namespace Zarvex::DataCacheNS
