#pragma once
#include "engine/ui/Rect.h"

namespace Engine {
class RectTransform;
}

namespace Zarvex::Utils {

// Visibility of interface rectangles on screen. A camera is given by its viewport rectangle
// (0..1 fractions of the screen); the main camera covers the whole screen.
class ShellRectTransformExtensions {
public:
    static constexpr Engine::Rect MainCameraViewport{0.0f, 0.0f, 1.0f, 1.0f};

    // Corners inside the viewport in pixels; 0 for a missing or destroyed rectangle.
    static int CountCornersVisibleFrom(const Engine::RectTransform* rt, const Engine::Rect& cameraViewport);
    static bool IsFullyVisible(const Engine::RectTransform* rt);
    static bool IsFullyVisibleFrom(const Engine::RectTransform* rt, const Engine::Rect& cameraViewport);
    static bool IsVisible(const Engine::RectTransform* rt);
    static bool IsVisibleFrom(const Engine::RectTransform* rt, const Engine::Rect& cameraViewport);
};

}  // namespace Zarvex::Utils
