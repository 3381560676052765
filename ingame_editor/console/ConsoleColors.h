/*
 * Holds the console's palette as compile-time constants built by Rgb. Each channel is divided by
 * 255, so Rgb(255, 199, 0) becomes 1.0, about 0.78 and 0.0 with alpha 1.0.
 */
#pragma once
#include "engine/ui/Color.h"

namespace Zarvex::IngameEditor::Console::ConsoleColors {

// The console's colours, opaque 8-bit RGB.
constexpr Engine::Color Rgb(int r, int g, int b) {
    // Channels are expected in 0 to 255; nothing is clamped, so 510 would give 2.0.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}
inline constexpr Engine::Color FilterOn = Rgb(33, 34, 37);
inline constexpr Engine::Color FilterOff = Rgb(45, 46, 50);
inline constexpr Engine::Color Info = Rgb(235, 235, 235);
inline constexpr Engine::Color Warning = Rgb(255, 199, 0);
inline constexpr Engine::Color Error = Rgb(255, 1, 62);
inline constexpr Engine::Color IconOff = Rgb(102, 102, 102);
inline constexpr Engine::Color CounterOn = Rgb(255, 255, 255);
inline constexpr Engine::Color CounterOff = Rgb(125, 123, 123);
inline constexpr Engine::Color RowShaded = Rgb(33, 34, 37);
inline constexpr Engine::Color RowPlain = Rgb(20, 21, 23);
inline constexpr Engine::Color ShareBlue = Rgb(0, 163, 255);

}  // namespace Zarvex::IngameEditor::Console::ConsoleColors
