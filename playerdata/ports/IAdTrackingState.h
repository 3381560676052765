#pragma once

namespace Zarvex::Ports {

// What player data needs of the advertising-id service: whether ad tracking is limited, asked
// anew at every call. The service implements it and is registered under ServiceTypeName.
class IAdTrackingState {
public:
    static constexpr const char* ServiceTypeName = "Zarvex.IDFA.IdfaManager";

    virtual ~IAdTrackingState() = default;
    virtual bool IsUserLat() const = 0;
};

}  // namespace Zarvex::Ports
