#pragma once
#include <string>
#include <vector>

namespace Zarvex::Ads {

// The ad network's data-processing (privacy) option, set through its Android class.
class AudienceNetwork {
public:
    static constexpr const char* ClassName = "com.facebook.ads.AdSettings";
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);
};

}  // namespace Zarvex::Ads
