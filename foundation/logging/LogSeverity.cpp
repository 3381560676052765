/*
 * Turns severities into text and registers them by name and number for reflection.
 */
#include "foundation/logging/LogSeverity.h"
#include "engine/reflection/TypeBuilder.h"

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
    // Reached just for a value outside the enumeration, such as one cast from 7.
    return "UNKNOWN";
}

void RegisterLogSeverity(Engine::TypeRegistry& registry) {
    // These numbers repeat the enumerators by hand, so both lists must change together.
    registry.Enum<LogSeverity>(
        "Zarvex.Logging.LogSeverity",
        {{"VERBOSE", 0}, {"INFO", 1}, {"DEBUG", 2}, {"WARNING", 3}, {"ERROR", 4}, {"EXCEPTION", 5}});
}

}  // namespace Zarvex::Logging
