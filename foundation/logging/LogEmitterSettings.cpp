/*
 * Registers the three fields of a settings row for reflection, pairing each name with its member
 * in the order in which they are declared.
 */
#include "foundation/logging/LogEmitterSettings.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Logging {

void LogEmitterSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<LogEmitterSettings>("Zarvex.Logging.LogEmitterSettings")
        .Field("logEmitterId", &LogEmitterSettings::logEmitterId)
        .Field("minimumLogSeverity", &LogEmitterSettings::minimumLogSeverity)
        .Field("logColor", &LogEmitterSettings::logColor);
}

}  // namespace Zarvex::Logging
