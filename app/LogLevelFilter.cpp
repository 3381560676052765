/*
 * Turns the chosen level into one of three outcomes: "info" keeps the engine's own stderr
 * printing, "quiet" switches it off, and other levels replace it with a listener that filters by
 * type.
 */
#include "app/LogLevelFilter.h"

#include <cstdio>

namespace TravorRace {

bool PassesLogLevel(const std::string& level, Engine::LogType type) {
    using Engine::LogType;
    const bool isError = type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
    if (level == "quiet") return false;
    if (level == "error") return isError;
    if (level == "warning") return isError || type == LogType::Warning;
    return true;
}

void ApplyLogLevel(const std::string& level) {
    if (level == "info") return;  // the engine log prints everything already
    // Goes off before the listener is added, or a passing line could be printed twice.
    Engine::Debug::SetPrintToStderr(false);
    if (level == "quiet") return;
    Engine::Debug::AddListener([level](Engine::LogType type, const std::string& message, const std::string&) {
        if (PassesLogLevel(level, type)) std::fprintf(stderr, "%s\n", message.c_str());
    });
}

}  // namespace TravorRace
