#pragma once

namespace Zarvex::Extensions {

// Which members a lookup by name reports. A member is reported when its visibility and its
// static-ness are both asked for; DeclaredOnly leaves out what a type inherits.
enum class BindingFlags : unsigned {
    Default = 0,
    DeclaredOnly = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(BindingFlags set, BindingFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

}  // namespace Zarvex::Extensions
