/*
 * Answers questions about the screen from SystemInfo, with two process-wide overrides on top. A
 * safe area or orientation that was set wins until it is cleared, even if the resolution changes
 * in between; without one, the answer is worked out from the current size on each call.
 */
#include "engine/ui/Screen.h"

#include <optional>

#include "engine/core/SystemInfo.h"

namespace Engine {

namespace {
std::optional<Rect> g_safeArea;
std::optional<ScreenOrientation> g_orientation;
}  // namespace

int Screen::width() {
    return SystemInfo::ScreenWidth();
}
int Screen::height() {
    return SystemInfo::ScreenHeight();
}
float Screen::dpi() {
    return SystemInfo::ScreenDpi();
}

Rect Screen::safeArea() {
    if (g_safeArea) return *g_safeArea;
    return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}
void Screen::SetSafeArea(const Rect& area) {
    g_safeArea = area;
}
void Screen::ClearSafeArea() {
    g_safeArea.reset();
}

ScreenOrientation Screen::orientation() {
    if (g_orientation) return *g_orientation;
    // A square screen counts as portrait.
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    g_orientation = orientation;
}
void Screen::ClearOrientation() {
    g_orientation.reset();
}

void Screen::SetResolution(int w, int h, float d) {
    SystemInfo::SetScreen(w, h, d);
}

}  // namespace Engine
