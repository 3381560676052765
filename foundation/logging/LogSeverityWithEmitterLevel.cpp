/*
 * Registers the names and numbers of the development floor for reflection. Values 0 to 5 match
 * LogSeverity, so the two can be compared as integers, while -1 sorts below them all.
 */
#include "foundation/logging/LogSeverityWithEmitterLevel.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Logging {

void RegisterLogSeverityWithEmitterLevel(Engine::TypeRegistry& registry) {
    registry.Enum<LogSeverityWithEmitterLevel>("Zarvex.Logging.LogSeverityWithEmitterLevel",
                                               {{"USE_EMITTER_LEVEL", -1},
                                                {"VERBOSE", 0},
                                                {"INFO", 1},
                                                {"DEBUG", 2},
                                                {"WARNING", 3},
                                                {"ERROR", 4},
                                                {"EXCEPTION", 5}});
}

}  // namespace Zarvex::Logging
