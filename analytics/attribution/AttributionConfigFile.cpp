/*
 * Registers the decision tree file's one field with the reflection registry, under the name its
 * JSON key uses, conversion_value.
 */
#include "analytics/attribution/AttributionConfigFile.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Attribution {

void AttributionConfigFile::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AttributionConfigFile>("Zarvex.Attribution.AttributionConfigFile")
        .Field("conversion_value", &AttributionConfigFile::conversion_value);
}

}  // namespace Zarvex::Attribution
