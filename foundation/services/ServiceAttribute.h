#pragma once
#include <cstdint>

#include "engine/reflection/Attribute.h"

namespace Zarvex::Services {

// Authoring marker of a service class with its place in the start order. The registry does not
// read it at run time: the start order is the settings asset's list.
class ServiceAttribute {
public:
    static constexpr const char* TypeName = "Zarvex.Services.ServiceAttribute";

    ServiceAttribute() = default;
    explicit ServiceAttribute(std::int32_t initOrder) : InitOrder(initOrder) {}

    // The marker as a registered type carries it: {"InitOrder": n}.
    Engine::Attribute AsAttribute() const {
        Engine::Attribute marker{TypeName};
        marker.Args["InitOrder"] = InitOrder;
        return marker;
    }

    std::int32_t InitOrder = 0;
};

}  // namespace Zarvex::Services
