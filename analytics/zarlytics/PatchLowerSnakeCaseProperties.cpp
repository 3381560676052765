/*
 * Renames the user-property keys to lower snake case in the caller's map, writes the result to the
 * local cache and sets a flag there that makes later calls return at once.
 */
#include "analytics/zarlytics/PatchLowerSnakeCaseProperties.h"

#include <memory>
#include <vector>

#include "analytics/record/StringHarmonization.h"
#include "analytics/zarlytics/Keys.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Zarlytics {

void PatchLowerSnakeCaseProperties::Patch(std::map<std::string, std::string>& properties,
                                          DataCacheNS::DataCacheLocal& cache) {
    if (cache.GetBool(DONE_KEY, false)) return;
    std::vector<std::string> names;
    // The names are copied first because the loop below inserts into and erases from the map.
    for (const auto& entry : properties) names.push_back(entry.first);
    for (const std::string& name : names) {
        std::string snake = Analytics::StringHarmonization::ToLowerSnakeCase(name);
        if (snake == name) continue;
        properties[snake] = properties[name];
        properties.erase(name);
    }
    cache.SetDictionary(Keys::USER_PROPS_KEY,
                        std::make_shared<std::map<std::string, std::string>>(properties));
    // Set last, so the flag is not there before the renamed map is stored.
    cache.SetBool(DONE_KEY, true);
}

}  // namespace Zarvex::Zarlytics
