#pragma once
#include <string>

namespace Zarvex::Api {

// Random (version 4) UUIDs from the system's random source.
class Uuid {
public:
    // 36 characters, lower-case, hyphenated.
    static std::string NewHyphenated();
    // 32 lower-case hexadecimal digits.
    static std::string NewHex();
};

}  // namespace Zarvex::Api
