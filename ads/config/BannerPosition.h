#pragma once
#include <cstdint>

namespace Zarvex::Ads {

// The screen edge of the banner.
enum class BannerPosition : std::int32_t { BOTTOM = 0, TOP = 1 };

}  // namespace Zarvex::Ads
