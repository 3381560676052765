#pragma once

namespace Zarvex::Services {

// Authoring marker without operations; the registry does not test for it.
class IServiceCreateComponent {
public:
    virtual ~IServiceCreateComponent() = default;
};

}  // namespace Zarvex::Services
