#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Logging {

// The development floor; USE_EMITTER_LEVEL leaves filtering to the emitter rows.
enum class LogSeverityWithEmitterLevel : std::int32_t {
    USE_EMITTER_LEVEL = -1,
    VERBOSE = 0,
    INFO = 1,
    DEBUG = 2,
    WARNING = 3,
    ERROR = 4,
    EXCEPTION = 5
};

// Registers the enumeration with the type registry.
void RegisterLogSeverityWithEmitterLevel(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Logging
