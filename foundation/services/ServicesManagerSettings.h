#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

// The registry's settings asset.
class ServicesManagerSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "ServicesManager/ServicesManagerSettings";

    bool EnableLogs() const { return enableLogs; }
    bool InstantiateServicesOnAwake() const { return instantiateServicesOnAwake; }
    bool InitializeServicesOnAwake() const { return initializeServicesOnAwake; }
    std::int32_t ServiceInitTimeout() const { return serviceInitTimeout; }

    // Serialised fields, in order.
    bool enableLogs = false;
    bool instantiateServicesOnAwake = true;
    bool initializeServicesOnAwake = true;
    std::int32_t serviceInitTimeout = 10;         // seconds; negative waits without limit
    std::vector<std::string> registeredServices;  // qualified type names, in start order
};

}  // namespace Zarvex::Services
