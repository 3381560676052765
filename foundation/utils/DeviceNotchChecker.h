#pragma once
#include <array>
#include <string_view>

namespace Zarvex::Utils {

class DeviceNotchChecker {
public:
    // Notched models of another platform; this one has no use for them.
    static constexpr std::array<std::string_view, 8> _devicesWithNotch{
        "iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2",
        "iPhone11,4", "iPhone12,1", "iPhone12,3", "iPhone12,5"};

    static bool HasNotch() { return false; }
};

}  // namespace Zarvex::Utils
