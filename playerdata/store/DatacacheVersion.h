/*
 * Holds the data cache's version as a compile-time string.
 */
#pragma once

namespace Zarvex::DataCacheNS {

struct DatacacheVersion {
    static constexpr const char* Version = "6.0.0";
};

}  // namespace Zarvex::DataCacheNS
