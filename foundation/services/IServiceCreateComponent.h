#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Services {

// Authoring marker without operations; the registry does not test for it.
class IServiceCreateComponent {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    virtual ~IServiceCreateComponent() = default;
};

}  // namespace Zarvex::Services
