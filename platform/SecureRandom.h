#pragma once
#include <cstddef>
#include <string>

namespace Platform {

// Random bytes from OpenSSL's generator. Thread-safe.
class SecureRandom {
public:
    // `byteCount` random bytes as lower-case hexadecimal digits (twice as many).
    static std::string HexId(std::size_t byteCount = 16);
};

}  // namespace Platform
