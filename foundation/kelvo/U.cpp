/*
 * Puts an optional tag in front of a message and hands the line to the engine's log at the chosen
 * level.
 */
#include "foundation/kelvo/U.h"

#include "engine/core/Debug.h"

namespace KelvoLogger {

std::string U::Format(std::string_view message, std::optional<std::string_view> tag) {
    // Only an absent tag is skipped; an empty one still gives "[]: message".
    if (!tag) return std::string(message);
    std::string line = "[";
    line += *tag;
    line += "]: ";
    line += message;
    return line;
}

void U::Log(std::string_view message, std::optional<std::string_view> tag) {
    Engine::Debug::Log(Format(message, tag));
}
void U::LogWarning(std::string_view message, std::optional<std::string_view> tag) {
    Engine::Debug::LogWarning(Format(message, tag));
}
void U::LogError(std::string_view message, std::optional<std::string_view> tag) {
    Engine::Debug::LogError(Format(message, tag));
}

}  // namespace KelvoLogger
