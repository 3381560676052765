#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// A unit of a stored value's lifetime; the value is the unit's length in milliseconds.
enum class TIME_UNIT : std::int64_t {
    Milliseconds = 1,
    Seconds = 1000,
    Minutes = 60000,
    Hours = 3600000,
    Days = 86400000,
    Months = 2592000000,  // 30 days
};

// Registers the enumeration with the type registry.
void RegisterTIME_UNIT(Engine::TypeRegistry& registry);

// The unit's name ("Days"), or its number for a value outside the list.
std::string ToString(TIME_UNIT unit);

}  // namespace Zarvex::DataCacheNS
