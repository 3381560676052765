#pragma once
#include <cstdint>
#include <string>

namespace Zarvex::Attribution {

// The coarse grade reported beside a conversion value.
enum class CoarseConversionValue : std::int32_t { Low = 1, Medium = 2, High = 3 };

// "Low", "Medium" or "High"; the number for any other value.
std::string ToString(CoarseConversionValue coarse);

}  // namespace Zarvex::Attribution
