#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Percent-encoding of UTF-8 text for URLs and form bodies. Bytes are encoded
// as they are; callers pass UTF-8.
class UrlEncoding {
public:
    // For a value inside a URL (a query value, a path segment): every byte but
    // the unreserved ones (A-Z a-z 0-9 - . _ ~) becomes %XX, upper-case hex.
    static std::string EscapeDataString(std::string_view text);
    // For a name or value of an application/x-www-form-urlencoded body: a blank
    // becomes "+", every byte but A-Z a-z 0-9 * - . _ becomes %XX.
    static std::string EncodeFormComponent(std::string_view text);
};

}  // namespace Engine
