#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Tasks {

// The result of TasksExtensions::WaitUntilConditionIsTrue; TIMED_OUT is never produced.
enum class RESPONSE_TYPE : std::int32_t { TIMED_OUT = 0, CANCELLED = 1, SUCCEED = 2 };

// Registers the enumeration with the type registry.
void RegisterRESPONSE_TYPE(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Tasks
