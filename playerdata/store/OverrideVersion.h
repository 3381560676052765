#pragma once
#include <cstdint>
#include <string>

namespace Zarvex::DataCacheNS {

// A server-side override of one key: the version that must be applied on every device.
struct OverrideVersion {
    std::string Key;
    std::int32_t Version = 0;
};

}  // namespace Zarvex::DataCacheNS
