#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Api {

// The data of the public "timestamp" route: the server's time.
class TimestampData {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* TypeName = "TimestampData";
    std::int64_t timestamp = 0;

    std::int64_t Timestamp() const { return timestamp; }
    std::string ToString() const { return "timestamp: " + std::to_string(timestamp); }
};

}  // namespace Zarvex::Api
