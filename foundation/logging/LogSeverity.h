#pragma once
#include <cstdint>
#include <string_view>

namespace Zarvex::Logging {

enum class LogSeverity : std::int32_t {
    VERBOSE = 0,
    INFO = 1,
    DEBUG = 2,
    WARNING = 3,
    ERROR = 4,
    EXCEPTION = 5
};

std::string_view ToString(LogSeverity severity);

}  // namespace Zarvex::Logging
