#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Dates {

// Test switch of the online clock: WAITING_FOR_CLOCK delays each measurement by the request
// time-out; FAILURE and SUCCESS answer without any request (SUCCESS with a zero offset).
enum class DebugStateEnum { NONE = 0, WAITING_FOR_CLOCK = 1, FAILURE = 2, SUCCESS = 3 };

// Registers the enumeration with the type registry.
void RegisterDebugStateEnum(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Dates
