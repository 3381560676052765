/*
 * Draws random bytes from OpenSSL and spells them as hexadecimal text, throwing when the generator
 * fails; a count of zero gives an empty string.
 */
#include "platform/SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace Platform {

std::string SecureRandom::HexId(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    if (byteCount > 0 && RAND_bytes(bytes.data(), static_cast<int>(byteCount)) != 1)
        throw std::runtime_error("the random generator failed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(byteCount * 2);
    for (unsigned char b : bytes) {
        // High half first: byte 175 is 10 * 16 + 15 and becomes "af".
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

}  // namespace Platform
