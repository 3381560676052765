/*
 * Registers the two named production floors for reflection, with the same numbers that ERROR and
 * EXCEPTION have in LogSeverity.
 */
#include "foundation/logging/ProdLogSeverityWithEmitterLevel.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Logging {

void RegisterProdLogSeverityWithEmitterLevel(Engine::TypeRegistry& registry) {
    registry.Enum<ProdLogSeverityWithEmitterLevel>("Zarvex.Logging.ProdLogSeverityWithEmitterLevel",
                                                   {{"ERROR", 4}, {"EXCEPTION", 5}});
}

}  // namespace Zarvex::Logging
