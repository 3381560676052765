#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "analytics/attribution/AttributionConfigFile.h"

namespace Zarvex::Attribution {

// A decision tree file ready for evaluation.
class ConfigFile {
public:
    explicit ConfigFile(AttributionConfigFile file) : _file(std::move(file)) {}

    // The file of a text; null (with the reason in `error`) when it is not a whole tree file.
    static std::shared_ptr<ConfigFile> Parse(std::string_view json, std::string* error = nullptr);

    const AttributionConfig& Config() const { return _file.conversion_value; }
    // The rate of the code; the "US" rate for an empty or unknown code (0 without one).
    float GetRpmForCountry(std::string_view countryCode) const;
    // Walks the tree from node 0 with "rpm", "cnt_interstitial" and "cnt_rewarded" and answers
    // the leaf's value. Throws on a missing node or parameter, and when the walk visits more
    // nodes than the tree holds (a cycle).
    int UpdateConversionValue(float rpm, int countInterstitial, int countRewarded) const;

private:
    AttributionConfigFile _file;
};

}  // namespace Zarvex::Attribution
