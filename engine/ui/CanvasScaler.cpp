/*
 * Works out the factor by which a root canvas scales, from the chosen mode and the screen's size
 * or dpi. Canvas asks for it at each fit and divides by it.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Screen.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0.0f ? scaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::dpi();
            // A 192 dpi screen against a default of 96 gives 2; a dpi of zero or less falls back
            // to 1.
            return dpi > 0.0f && defaultSpriteDPI > 0.0f ? dpi / defaultSpriteDPI : 1.0f;
        }
        case ScaleMode::ScaleWithScreenSize: {
            // The logarithms below need positive ratios.
            if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || w <= 0.0f || h <= 0.0f)
                return 1.0f;
            float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            float lw = std::log2(w / referenceResolution.x);
            float lh = std::log2(h / referenceResolution.y);
            // With reference 800x600, screen 1600x600 and match 0.5, the logs are 1 and 0, their
            // blend is 0.5 and the factor about 1.41.
            return std::exp2(lw + (lh - lw) * match);
        }
    }
    // Reached only when uiScaleMode holds none of the three values.
    return 1.0f;
}

void CanvasScaler::RegisterType(TypeRegistry& registry) {
    registry.Enum<ScaleMode>(
        "Engine.CanvasScaler+ScaleMode",
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}});
    registry.Class<CanvasScaler>("Engine.CanvasScaler")
        .AddableComponent()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}

}  // namespace Engine
