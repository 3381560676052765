/*
 * Holds one 64-bit time value, zero until filled, with text and reflection support; same shape as
 * TimestampData, but a type of its own.
 */
#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Login {

class TimestampResponse {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* TypeName = "TimestampResponse";
    std::int64_t timestamp = 0;

    std::int64_t Timestamp() const { return timestamp; }
    std::string ToString() const { return "timestamp: " + std::to_string(timestamp); }
};

}  // namespace Zarvex::Login
