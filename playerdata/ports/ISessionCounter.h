#pragma once
#include <cstdint>

namespace Zarvex::Ports {

// What player data needs of the session tracker: the number of this session (1 in the first).
// The tracker implements it and is registered under ServiceTypeName.
class ISessionCounter {
public:
    static constexpr const char* ServiceTypeName = "Zarvex.Analytics.SessionUtilities";

    virtual ~ISessionCounter() = default;
    virtual std::int32_t SessionNumber() const = 0;
};

}  // namespace Zarvex::Ports
