/*
 * Builds colours from hue, saturation and value, and from texts in hex or by name. A failed parse
 * leaves the output colour as it was.
 */
#include "engine/ui/Color.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace Engine::Colors {

Color HSVToRGB(float h, float s, float v) {
    // Without saturation the hue does not matter and the result is a grey.
    if (s <= 0.0f) return {v, v, v, 1.0f};
    // Whole turns drop out, so hues 1.25 and -0.75 both become 0.25, giving hh 1.5, sector 1 and f
    // 0.5. At full saturation and value that is (0.5, 1, 0).
    float hh = (h - std::floor(h)) * 6.0f;
    // A tiny negative hue can round up to exactly 6 here; the remainder brings it back to sector
    // 0.
    int sector = static_cast<int>(hh) % 6;
    float f = hh - std::floor(hh);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Parse(const char* begin, const char* end, Color& out) {
    std::string_view text(begin, static_cast<size_t>(end - begin));
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        // An even length also keeps the read of text[i + 1] below inside the text.
        if (text.size() != 6 && text.size() != 8) return false;
        // Alpha stays 1 when only six digits are given.
        float parts[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < text.size(); i += 2) {
            int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return false;
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    // Names must match exactly, so "Red" is not found.
    for (const auto& n : names)
        if (text == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

}  // namespace Engine::Colors
