#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The bcrypt password hash, variant 2a, through the C library's crypt_r.
// Thread-safe: each call has its own work area, so it may run on a worker.
class Bcrypt {
public:
    // True for a "$2a$" salt text: "$2a$", a two-digit cost 04..31, "$", 22 salt characters.
    static bool IsValidSalt(std::string_view salt);

    // The full 60-character hash text, or nothing for an invalid salt, a text
    // holding a NUL character, or a failure of the library.
    static std::optional<std::string> Hash(std::string_view text, std::string_view salt);
};

}  // namespace Platform
