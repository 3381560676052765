#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

enum class ServiceStatus : std::int32_t {
    SUCCESS = 0,
    FAILURE = 1,
    IN_PROGRESS = 2,
    NOT_STARTED = 3,
    UNKNOWN = 4
};

// Registers the enumeration with the type registry.
void RegisterServiceStatus(Engine::TypeRegistry& registry);

std::string_view ToString(ServiceStatus status);

}  // namespace Zarvex::Services
