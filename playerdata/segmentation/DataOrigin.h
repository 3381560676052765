#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GeoLocation {

// Where the current location record came from.
enum class DataOrigin : std::int32_t {
    NONE = 0,
    DEFAULT_VALUES = 1,
    TEMPORARY_CACHE = 2,
    EXPIRED_CACHE = 3,
    INTERNET = 4,
    INTERNET_RETRY = 5,
};

// Registers the enumeration with the type registry.
void RegisterDataOrigin(Engine::TypeRegistry& registry);

std::string_view ToString(DataOrigin origin);

}  // namespace Zarvex::GeoLocation
