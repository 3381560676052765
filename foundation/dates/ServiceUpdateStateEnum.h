#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Dates {

enum class ServiceUpdateStateEnum { AUTOMATIC = 0, MANUAL = 1 };

// Registers the enumeration with the type registry.
void RegisterServiceUpdateStateEnum(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Dates
