#pragma once
#include <string>

namespace Platform {

// What the mediation SDK tells about one served ad.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;  // US dollars; -1 when unknown
};

}  // namespace Platform
