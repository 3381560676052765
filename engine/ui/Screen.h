#pragma once
#include "engine/ui/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The screen the interface lays out on: size and density (from SystemInfo, which the window
// keeps current), the safe area (the whole screen unless set) and the orientation (portrait when
// taller than wide, unless set).
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static void ClearOrientation();
    // Size and density together (forwards to SystemInfo).
    static void SetResolution(int width, int height, float dpi);
};

}  // namespace Engine
