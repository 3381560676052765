#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zarvex::ApplicationId {

// A version value: two to four non-negative integers (major, minor, build, revision);
// the parts not given read -1.
struct VersionNumber {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Build = -1;
    std::int32_t Revision = -1;

    // Digits only, separated by dots, each part within 32 bits; nothing otherwise.
    static std::optional<VersionNumber> TryParse(std::string_view text);
    std::string ToString() const;
    bool operator==(const VersionNumber&) const = default;
};

}  // namespace Zarvex::ApplicationId
