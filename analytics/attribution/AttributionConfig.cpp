/*
 * Describes the attribution settings to the type registry, pairing each field's name with its
 * member, so a member added to the struct needs its own line here too.
 */
#include "analytics/attribution/AttributionConfig.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Attribution {

void AttributionConfig::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AttributionConfig>("Zarvex.Attribution.AttributionConfig")
        .Field("version", &AttributionConfig::version)
        .Field("trackedTime", &AttributionConfig::trackedTime)
        .Field("parameters", &AttributionConfig::parameters)
        .Field("rpm", &AttributionConfig::rpm)
        .Field("tree", &AttributionConfig::tree);
}

}  // namespace Zarvex::Attribution
