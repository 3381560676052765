#pragma once
#include <cstdint>

namespace Zarvex::Api {

// Which request analytics a backend client sends.
enum class AnalyticsLevels : std::int32_t { None = 0, Sending = 1, Success = 2, Failure = 4, All = 7 };

}  // namespace Zarvex::Api
