#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// The answer stored per purpose; a purpose counts as consented when its value is above 0.
enum class Consent : std::int32_t { Declined = 0, Accepted = 1, Mandatory = 2 };

// Registers the enumeration with the type registry.
void RegisterConsent(Engine::TypeRegistry& registry);

}  // namespace Zarvex::GDPR
