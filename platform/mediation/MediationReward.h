#pragma once
#include <string>

namespace Platform {

// The reward a rewarded ad unit grants.
struct MediationReward {
    std::string label = "coins";
    int amount = 1;
};

}  // namespace Platform
