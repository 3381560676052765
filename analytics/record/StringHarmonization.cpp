/*
 * Puts names into lower snake case and moves reserved parameter keys out of the way. For names,
 * each character goes through Decode, ToLower and Encode, unless IsHarmonized shows there is
 * nothing to do. For keys, RenameForbiddenKeysFor first copies them into one process-wide buffer
 * and then renames in the list itself. That buffer is shared between threads, so its lock must be
 * held until the last key has been used.
 */
#include "analytics/record/StringHarmonization.h"

#include <cstdint>

namespace Zarvex::Analytics {
namespace {

// The simple lower-case mapping of the letters of the Latin, Greek and Cyrillic blocks;
// the same on every device, whatever its language.
char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0x80) return c;
    // U+00D7 is the multiplication sign, which sits among the capitals and has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    // Capitals are even here and their small letters come right after: U+0100 becomes U+0101.
    // U+0130 is excluded because its lower case is the plain i given below.
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0 && c != 0x130) return c + 1;
    if (c == 0x130) return U'i';
    // The pairs start on odd values here: U+0139 becomes U+013A. U+0138 and U+0149 are left out of
    // these ranges since they are small letters already.
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // These capitals lie 0x50 before their small letters, not 0x20: U+0401 becomes U+0451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Decodes one UTF-8 sequence at `i`; a malformed byte stands for itself.
char32_t Decode(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Catches bytes that cannot start a sequence and sequences cut off by the end of the text, so
    // the loop below never reads past it.
    if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0) || i + extra >= text.size()) {
        ++i;
        return static_cast<char32_t>(0x110000 | lead);  // a lone byte, written back unchanged
    }
    // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. For C3 89 the lead gives 3, and 3 << 6 | 9 is U+00C9.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded on
            // its own next: C3 41 gives the raw C3, then the letter A.
            ++i;
            return static_cast<char32_t>(0x110000 | lead);
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return c;
}

void Encode(char32_t c, std::string& out) {
    // Values from 0x110000 up lie past the last Unicode code point and are raw bytes tagged by
    // Decode. The low eight bits restore the byte: 0x1100FF writes FF.
    if (c >= 0x110000) {
        out.push_back(static_cast<char>(c & 0xFF));
    } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

bool StringHarmonization::IsHarmonized(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string StringHarmonization::ToLowerSnakeCase(std::string_view text) {
    bool changed = false;
    return ToLowerSnakeCase(text, changed);
}

std::string StringHarmonization::ToLowerSnakeCase(std::string_view text, bool& hasChanged) {
    hasChanged = false;
    if (text.empty() || IsHarmonized(text)) return std::string(text);
    hasChanged = true;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = Decode(text, i);
        // Other punctuation passes through, so the result need not satisfy IsHarmonized: "Level
        // Up-1" becomes "level_up-1".
        Encode(c == U' ' ? U'_' : ToLower(c), out);
    }
    return out;
}

void StringHarmonization::RenameSingleForbiddenKey(const std::string& key, std::string_view,
                                                   AnalyticsParameters& parameters,
                                                   std::span<const std::string_view> reservedKeys,
                                                   std::string_view) {
    for (std::string_view reserved : reservedKeys) {
        if (key != reserved) continue;
        parameters.Rename(key, "custom_" + key);
        return;
    }
}

void StringHarmonization::RenameForbiddenKeysFor(std::string_view eventName, AnalyticsParameters& parameters,
                                                 std::span<const std::string_view> reservedKeys,
                                                 std::string_view logEmitterId) {
    std::span<std::string> keys;
    // The keys are copied because Rename can erase an entry and shift the rest, which would upset
    // a loop over the list itself. `held` looks unused but keeps the buffer locked until the
    // function returns.
    auto held = ParameterKeys().Copy(parameters, keys);
    for (const std::string& key : keys)
        RenameSingleForbiddenKey(key, eventName, parameters, reservedKeys, logEmitterId);
}

std::unique_lock<std::mutex> StringHarmonization::KeyBuffer::Copy(const AnalyticsParameters& parameters,
                                                                  std::span<std::string>& keys) {
    std::unique_lock<std::mutex> held(_lock);
    std::size_t n = parameters.size();
    if (n <= _slots.size()) {
        for (std::size_t i = 0; i < n; ++i) _slots[i].assign(parameters[i].first);
        // The span stops at n because later slots may still hold keys of an earlier, longer list.
        keys = std::span<std::string>(_slots.data(), n);
    } else {
        _overflow.clear();
        for (const auto& entry : parameters) _overflow.push_back(entry.first);
        // Taken only after the last push_back, since growth of the vector would move the strings
        // away from under the span.
        keys = std::span<std::string>(_overflow.data(), n);
    }
    return held;
}

StringHarmonization::KeyBuffer& StringHarmonization::ParameterKeys() {
    static KeyBuffer buffer;
    return buffer;
}

}  // namespace Zarvex::Analytics
