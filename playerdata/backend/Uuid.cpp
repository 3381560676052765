/*
 * Draws sixteen random bytes, stamps the version and variant bits into them and writes them as
 * lower-case hex, with or without hyphens.
 */
#include "playerdata/backend/Uuid.h"

#include <openssl/rand.h>

#include <array>
#include <random>

namespace Zarvex::Api {
namespace {

std::array<unsigned char, 16> RandomBytes() {
    std::array<unsigned char, 16> bytes{};
    // When OpenSSL reports failure, every byte is drawn again from random_device.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    // Sets the version and variant bits: 0xFF becomes 0x4F in byte 6 and 0xBF in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

std::string Hex(bool hyphens) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    auto bytes = RandomBytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8-4-4-4-12 digits.
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

std::string Uuid::NewHyphenated() {
    return Hex(true);
}
std::string Uuid::NewHex() {
    return Hex(false);
}

}  // namespace Zarvex::Api
