#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::BackOff {

// The answer of one attempt of a back-off run.
enum class AsyncResult : std::int32_t { SUCCEEDED = 0, FAILED_RETRYABLE = 1, FAILED_DEFINITE = 2 };

// Registers the enumeration with the type registry.
void RegisterAsyncResult(Engine::TypeRegistry& registry);

}  // namespace Zarvex::BackOff
