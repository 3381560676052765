#pragma once
#include "analytics/attribution/AttributionConfig.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Attribution {

// The decision tree file: {"conversion_value": {...}}.
struct AttributionConfigFile {
    static void RegisterType(Engine::TypeRegistry& registry);

    AttributionConfig conversion_value;
};

}  // namespace Zarvex::Attribution
