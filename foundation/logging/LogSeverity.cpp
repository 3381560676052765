#include "foundation/logging/LogSeverity.h"

namespace Zarvex::Logging {

std::string_view ToString(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::VERBOSE:
            return "VERBOSE";
        case LogSeverity::INFO:
            return "INFO";
        case LogSeverity::DEBUG:
            return "DEBUG";
        case LogSeverity::WARNING:
            return "WARNING";
        case LogSeverity::ERROR:
            return "ERROR";
        case LogSeverity::EXCEPTION:
            return "EXCEPTION";
    }
    return "UNKNOWN";
}

}  // namespace Zarvex::Logging
