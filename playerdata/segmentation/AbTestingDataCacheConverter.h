#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/segmentation/ABTestingConfig.h"

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Abtesting {

class ABTestingDataStorage;

// Moves the groups of the old storage ("AB_GROUP_" + test name, plain text) into the
// assignment store, once per install.
class DataCacheConverter {
public:
    static constexpr const char* CONVERSION_DONE_KEY = "ab_test_data_conversion_done";
    static constexpr const char* LEGACY_KEY_PREFIX = "AB_GROUP_";

    static void ConvertToAbTestingDataStorage(const std::vector<ABTestingConfig>& configs);

    static std::string GetAbDataCacheKey(std::string_view testName);
    // The legacy group text, also when empty; none when the key is absent.
    static std::optional<std::string> GetAbGroupDataCache(std::string_view testName);

    // Forgets the services it holds (a new registry, tests).
    static void Reset();

private:
    static DataCacheNS::DataCacheLocal* DataCache();
    static ABTestingDataStorage* Storage();
};

}  // namespace Zarvex::Abtesting
