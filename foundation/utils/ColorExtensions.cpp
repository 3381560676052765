/*
 * Turns text into a repeatable colour: GetUniqueColor takes the hash from GetHashCode, scales it
 * to a hue and converts that to RGB. The hash decodes UTF-8 by hand and keeps no state.
 */
#include "foundation/utils/ColorExtensions.h"

namespace Zarvex::Utils {

Engine::Color ColorExtensions::WithAlpha(Engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

std::int32_t ColorExtensions::GetHashCode(std::optional<std::string_view> utf8) {
    if (!utf8 || utf8->empty()) return 0;
    std::uint32_t h = 0;
    // Unsigned, so overflow wraps instead of being undefined; "ab" gives 97 * 31 + 98 = 3105.
    auto add = [&](std::uint32_t unit) { h = h * 31u + unit; };
    const auto* s = reinterpret_cast<const unsigned char*>(utf8->data());
    size_t n = utf8->size();
    for (size_t i = 0; i < n;) {
        std::uint32_t cp;
        int len;
        if (s[i] < 0x80)
            cp = s[i], len = 1;
        else if ((s[i] & 0xE0) == 0xC0)
            cp = s[i] & 0x1F, len = 2;
        else if ((s[i] & 0xF0) == 0xE0)
            cp = s[i] & 0x0F, len = 3;
        else if ((s[i] & 0xF8) == 0xF0)
            cp = s[i] & 0x07, len = 4;
        else
            cp = 0xFFFD, len = 1;  // a stray byte counts as the replacement character
        // A sequence cut short by the end of the text becomes one replacement character, which
        // also keeps the reads below in bounds.
        if (i + static_cast<size_t>(len) > n) cp = 0xFFFD, len = 1;
        for (int k = 1; k < len && cp != 0xFFFD; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                cp = 0xFFFD;
                len = 1;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        i += static_cast<size_t>(len);
        if (cp >= 0x10000) {
            // Hashed as a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
            cp -= 0x10000;
            add(0xD800 + (cp >> 10));
            add(0xDC00 + (cp & 0x3FF));
        } else {
            add(cp);
        }
    }
    return static_cast<std::int32_t>(h);
}

Engine::Color ColorExtensions::GetUniqueColor(std::optional<std::string_view> utf8, float saturation,
                                              float brightness) {
    auto hash = static_cast<std::uint32_t>(GetHashCode(utf8));
    float hue = static_cast<float>(hash) * (1.0f / 4294967296.0f);
    // Hues above the cut shift past the skipped band: 0.7 becomes 0.8389, while 0.9 becomes 1.0389
    // and wraps to 0.0389.
    if (hue >= 0.6111111f) {
        hue += 0.1388889f;
        if (hue > 1.0f) hue -= 1.0f;
    }
    return Engine::Colors::HSVToRGB(hue, saturation, brightness);
}

}  // namespace Zarvex::Utils
