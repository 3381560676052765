#pragma once
#include <functional>

#include "engine/render/SceneDrawList.h"

namespace Engine {

class Camera;
class RenderDevice;

// Turns the loaded scenes into device draws, once per frame in the Render phase: the screen is
// cleared, every enabled camera draws in depth order, then the interface and the overlay passes
// draw on the screen. Headless runs, and runs without a device, draw nothing and make no GL call.
class SceneRenderer {
public:
    using Pass = std::function<void(RenderDevice&)>;

    // The device frames draw with (not owned; null: none). Installs the Render hook on first use.
    static void Attach(RenderDevice* device);
    static RenderDevice* Device();
    // A device is attached and the run is not headless.
    static bool CanDraw();

    // What the camera sees: enabled mesh renderers with a mesh and a material, lines and particle
    // effects, on active objects on layers in its culling mask; the sun and the fog.
    static void BuildDrawList(const Camera& camera, SceneDrawList& out);
    // One camera now, into its target; false when nothing can draw.
    static bool Render(Camera& camera);
    // What the Render hook runs.
    static void RenderFrame();

    // Drawn on the screen after the cameras and the interface, in the order added; the id is for
    // RemoveOverlayPass.
    static int AddOverlayPass(Pass pass);
    static void RemoveOverlayPass(int id);
};

}  // namespace Engine
