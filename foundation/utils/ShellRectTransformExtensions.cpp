/*
 * Judges visibility by counting how many of a rectangle's four world corners lie inside a
 * viewport. The other methods compare that count with 4 or 0, and a dead rectangle counts 0, so it
 * is never visible.
 */
#include "foundation/utils/ShellRectTransformExtensions.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Zarvex::Utils {

int ShellRectTransformExtensions::CountCornersVisibleFrom(const Engine::RectTransform* rt,
                                                          const Engine::Rect& v) {
    if (!rt || !rt->IsAlive()) return 0;
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    // World corners are compared with pixels directly, so the canvas must use screen pixels as
    // world units. On a 1080-pixel-wide screen, a viewport with x 0.5 and width 0.5 spans 540 to
    // 1080.
    Engine::Rect pixels(v.x * w, v.y * h, v.width * w, v.height * h);
    int count = 0;
    for (const auto& c : rt->GetWorldCorners())
        if (pixels.Contains({c.x, c.y})) ++count;
    return count;
}

bool ShellRectTransformExtensions::IsFullyVisible(const Engine::RectTransform* rt) {
    return IsFullyVisibleFrom(rt, MainCameraViewport);
}
bool ShellRectTransformExtensions::IsFullyVisibleFrom(const Engine::RectTransform* rt,
                                                      const Engine::Rect& v) {
    return CountCornersVisibleFrom(rt, v) == 4;
}
bool ShellRectTransformExtensions::IsVisible(const Engine::RectTransform* rt) {
    return IsVisibleFrom(rt, MainCameraViewport);
}
bool ShellRectTransformExtensions::IsVisibleFrom(const Engine::RectTransform* rt, const Engine::Rect& v) {
    return CountCornersVisibleFrom(rt, v) > 0;
}

}  // namespace Zarvex::Utils
