#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IDFA {

// What the advertising-id stand-in answers in place of the device's tracking consent. A
// deployment or a player changes it with a settings overlay (--resources).
class IdfaManagerSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "IDFA/IdfaManagerSettings";

    // False: ad tracking is limited, as on a device whose player never authorised it.
    bool trackingAuthorized = false;
};

}  // namespace Zarvex::IDFA
