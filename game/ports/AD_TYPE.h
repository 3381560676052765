#pragma once
#include <cstdint>

namespace Game::Ports {

// The ad types of the ads service; stored and sent as their numbers.
enum class AD_TYPE : std::int32_t { REWARDED = 0, INTERSTITIAL = 1, BANNER = 2, CROSS_PROMO = 3 };

}  // namespace Game::Ports
