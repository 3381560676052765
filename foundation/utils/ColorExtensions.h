#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/ui/Color.h"

namespace Zarvex::Utils {

class ColorExtensions {
public:
    static Engine::Color WithAlpha(Engine::Color c, float alpha);
    // h = h * 31 + code unit over the text's UTF-16 code units, wrapping at 32 bits; 0 for none or "".
    static std::int32_t GetHashCode(std::optional<std::string_view> utf8);
    // A colour from the text alone, skipping the band of blues and violets.
    static Engine::Color GetUniqueColor(std::optional<std::string_view> utf8, float saturation,
                                        float brightness);
};

}  // namespace Zarvex::Utils
