#pragma once

namespace Engine {

struct OverlayDrawList;
class RenderDevice;

// Turns the interface into the device's overlay list. Screen-space root canvases draw in
// increasing sortingOrder (ties: the order they were enabled in), each depth first in sibling
// order, so later siblings cover earlier ones. Transparency groups multiply the alpha below
// them and rect masks clip what is below them. World-space canvases are not drawn.
class UiRenderer {
public:
    static void BuildOverlay(OverlayDrawList& out);
    // Builds and draws on the screen; the scene renderer calls it after the cameras.
    static void Draw(RenderDevice& device);
};

}  // namespace Engine
