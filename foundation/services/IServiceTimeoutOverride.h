#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

// A service's own start time-out, in whole seconds; negative waits without limit.
class IServiceTimeoutOverride {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    virtual ~IServiceTimeoutOverride() = default;
    virtual std::int32_t InitTimeoutDelay() const = 0;
};

}  // namespace Zarvex::Services
