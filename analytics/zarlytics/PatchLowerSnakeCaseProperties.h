#pragma once
#include <map>
#include <string>

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Zarlytics {

// The one-time rename of the stored custom user-property names to lower snake case.
class PatchLowerSnakeCaseProperties {
public:
    static constexpr const char* DONE_KEY = "PATCH_LOWER_SNAKE_CASE_PROPERTIES";
    static void Patch(std::map<std::string, std::string>& properties, DataCacheNS::DataCacheLocal& cache);
};

}  // namespace Zarvex::Zarlytics
