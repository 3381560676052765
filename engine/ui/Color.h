#pragma once
#include <glm/vec4.hpp>

namespace Engine {

// RGBA in 0..1; glm's r, g, b, a names apply.
using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};

// Hue, saturation and value in 0..1 to an opaque colour.
Color HSVToRGB(float h, float s, float v);
// "#RRGGBB", "#RRGGBBAA" or a few names (red, green, blue, white, black, yellow...); false when unknown.
bool Parse(const char* begin, const char* end, Color& out);
}  // namespace Colors

}  // namespace Engine
