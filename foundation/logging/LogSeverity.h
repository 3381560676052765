#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Logging {

enum class LogSeverity : std::int32_t {
    VERBOSE = 0,
    INFO = 1,
    DEBUG = 2,
    WARNING = 3,
    ERROR = 4,
    EXCEPTION = 5
};

// Registers the enumeration with the type registry.
void RegisterLogSeverity(Engine::TypeRegistry& registry);

std::string_view ToString(LogSeverity severity);

}  // namespace Zarvex::Logging
