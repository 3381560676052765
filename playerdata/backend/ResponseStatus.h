#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Api {

// What the caller of a backend request should do next.
enum class ResponseStatus : std::int32_t {
    UNDEFINED = -1,
    RELOAD = 0,
    SUCCESS = 1,
    RETRY = 2,
    CANCELLED = 3,
    AUTH_REQUIRED = 4,
    ID_REQUIRED = 5
};

// Registers the enumeration with the type registry.
void RegisterResponseStatus(Engine::TypeRegistry& registry);

// The value's name; the number for a value the server invented.
std::string ToString(ResponseStatus status);

}  // namespace Zarvex::Api
