#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

enum class ForceQuitReason : std::int32_t { No = 0, MaxRetry = 1, UserButton = 2 };

// Registers the enumeration with the type registry.
void RegisterForceQuitReason(Engine::TypeRegistry& registry);

const char* ToString(ForceQuitReason reason);

}  // namespace Zarvex::GDPR
