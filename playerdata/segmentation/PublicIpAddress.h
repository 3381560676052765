#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Zarvex::GeoLocation {

// The public-IP service's answer is outside input that goes into a URL: only a bare IPv4 or
// IPv6 literal is taken from it.
class PublicIpAddress {
public:
    // Longer answers are refused unread; the longest IPv6 text is 45 characters.
    static constexpr std::size_t MaxAnswerBytes = 128;

    // The trimmed address when the answer is exactly one IPv4 or IPv6 literal; else none.
    static std::optional<std::string> Parse(std::string_view answer);
};

}  // namespace Zarvex::GeoLocation
