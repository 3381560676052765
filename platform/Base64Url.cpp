/*
 * Turns bytes into text by regrouping 8-bit units as 6-bit ones, and back. Both directions share
 * one alphabet, which Decode inverts into a lookup table on each call.
 */
#include "platform/Base64Url.h"

#include <array>
#include <cstdint>

namespace Platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

std::string Base64Url::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups of four: 4 bytes reserve 8 characters, though only 6 are written.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // The step through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // neighbouring bits.
    auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int shift : {18, 12, 6, 0}) out.push_back(kAlphabet[(n >> shift) & 63]);
    }
    // One byte left gives two characters and two bytes give three, with the missing low bits zero:
    // "M" becomes "TQ" and "Ma" becomes "TWE".
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        if (rest == 2) out.push_back(kAlphabet[(n >> 6) & 63]);
    }
    return out;
}

std::optional<std::string> Base64Url::Decode(std::string_view text) {
    // A single character over a multiple of four carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::array<int, 256> value{};
    value.fill(-1);
    for (int k = 0; k < 64; ++k) value[static_cast<unsigned char>(kAlphabet[k])] = k;
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = value[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // Old bits simply shift out at the top; at most 12 are still needed here, the up to 6 kept
        // over plus the 6 new ones.
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        count += 6;
        // After "TW" count is 12, so the top 8 bits leave as "M" and 4 wait for the next
        // character. Bits still waiting at the end are dropped.
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

}  // namespace Platform
