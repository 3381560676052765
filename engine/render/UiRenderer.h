#pragma once

namespace Engine {

struct CameraView;
struct OverlayDrawList;
class RenderDevice;

// Turns the interface into the device's overlay list. Screen-space root canvases draw in
// increasing sortingOrder (ties: the order they were enabled in), each depth first in sibling
// order, so later siblings cover earlier ones. Transparency groups multiply the alpha below
// them and rect masks clip what is below them. World-space canvases (name plates and the like)
// draw for each camera that draws on the screen, before the screen-space ones: each box goes
// where its projected corners fall, over the scene, farthest canvas first.
class UiRenderer {
public:
    static void BuildOverlay(OverlayDrawList& out);
    // The world-space canvases that camera sees, in the pixels of a target of that size.
    static void BuildWorldOverlay(const CameraView& camera, int targetWidth, int targetHeight,
                                  OverlayDrawList& out);
    // Builds and draws on the screen; the scene renderer calls it after the cameras.
    static void Draw(RenderDevice& device);
};

}  // namespace Engine
