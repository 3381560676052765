#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Logging {

// The production floor. -1 (no floor) is not a named value but may be authored.
enum class ProdLogSeverityWithEmitterLevel : std::int32_t { ERROR = 4, EXCEPTION = 5 };

// Registers the enumeration with the type registry.
void RegisterProdLogSeverityWithEmitterLevel(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Logging
