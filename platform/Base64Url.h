#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Base64url without padding (RFC 4648 section 5), as JSON Web Tokens use it.
class Base64Url {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing for a character outside the alphabet or an impossible length.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Platform
