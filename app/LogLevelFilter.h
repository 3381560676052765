#pragma once
#include <string>

#include "engine/core/Debug.h"

namespace TravorRace {

// Whether a line of the engine log reaches stderr at the given --log-level.
bool PassesLogLevel(const std::string& level, Engine::LogType type);
// Applies the level to the engine log's stderr printing.
void ApplyLogLevel(const std::string& level);

}  // namespace TravorRace
