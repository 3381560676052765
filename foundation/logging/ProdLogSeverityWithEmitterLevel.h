#pragma once
#include <cstdint>

namespace Zarvex::Logging {

// The production floor. -1 (no floor) is not a named value but may be authored.
enum class ProdLogSeverityWithEmitterLevel : std::int32_t { ERROR = 4, EXCEPTION = 5 };

}  // namespace Zarvex::Logging
