#pragma once
#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "foundation/logging/LogSeverity.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Logging {

// One row of the logger's settings: the floor and colour of one emitter id.
class LogEmitterSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

    LogEmitterSettings() = default;
    LogEmitterSettings(std::optional<std::string> id, LogSeverity minimum)
        : logEmitterId(std::move(id)), minimumLogSeverity(minimum) {}

    const std::optional<std::string>& LogEmitterId() const { return logEmitterId; }
    LogSeverity MinimumLogSeverity() const { return minimumLogSeverity; }
    const glm::vec4& LogColor() const { return logColor; }

    // Serialised fields, in order. An absent id is the row "without id".
    std::optional<std::string> logEmitterId;
    LogSeverity minimumLogSeverity = LogSeverity::VERBOSE;
    glm::vec4 logColor = White;
};

}  // namespace Zarvex::Logging
