/*
 * Gathers what each camera sees into a draw list and hands it to the attached device. Once a
 * device is attached, the engine loop's render phase runs RenderFrame, which clears the screen,
 * draws the cameras in turn, then the UI, then the overlay passes, so later steps land on top.
 * Render does the gathering and drawing for a single camera, outside that sequence. Without a
 * device, or when headless, both do nothing.
 */
#include "engine/render/SceneRenderer.h"

#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/UiRenderer.h"

namespace Engine {

namespace {

// The device is a bare pointer that is never deleted here, so it must stay alive until Attach
// replaces it. A hook of -1 means none is registered yet.
struct State {
    RenderDevice* device = nullptr;
    int hook = -1;
    int nextPassId = 1;
    std::vector<std::pair<int, SceneRenderer::Pass>> passes;
};

// Built at first use, so it is ready however early the first caller comes.
State& S() {
    static State state;
    return state;
}

// The filter's parts (each with its slot's material), else its mesh with slot 0's.
template <class MaterialOf>
void AddFilter(SceneDrawList& out, const MeshFilter& filter, const MaterialOf& materialOf, bool cast,
               bool receive) {
    const GameObject* go = filter.gameObject();
    const glm::mat4 world = go->transform()->localToWorldMatrix();
    auto add = [&](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                   const glm::mat4& m) {
        // Skips just this part; the filter's other parts are still added.
        if (!mesh || !material) return;
        auto& instance = out.Add(mesh, material, m, go->layer());
        instance.CastShadows = cast;
        instance.ReceiveShadows = receive;
    };
    if (filter.parts.empty()) {
        add(filter.mesh, materialOf(0), world);
        return;
    }
    // The part's matrix applies first, then the object's: a part shifted 1 along x in an object
    // shifted 5 lands at 6.
    for (const MeshPart& part : filter.parts)
        add(MeshFilter::PrimitiveMesh(part.primitive), materialOf(part.slot),
            world * MeshFilter::PartMatrix(part));
}

}  // namespace

void SceneRenderer::Attach(RenderDevice* device) {
    State& s = S();
    s.device = device;
    // Registered only once, however often devices are swapped. After Attach(nullptr) the hook
    // still runs, but CanDraw stops it.
    if (s.hook < 0) s.hook = EngineLoop::AddHook(EngineLoop::Phase::Render, [] { RenderFrame(); });
}

RenderDevice* SceneRenderer::Device() {
    return S().device;
}

bool SceneRenderer::CanDraw() {
    return S().device != nullptr && !Application::isHeadless();
}

void SceneRenderer::BuildDrawList(const Camera& camera, SceneDrawList& out) {
    out.Camera = camera.View();
    out.Light = RenderSettings::SunLight();
    out.Fog = RenderSettings::Fog();
    out.Skybox = RenderSettings::skybox;
    // Emptied first, so one list can serve several cameras without carrying over the previous
    // one's objects.
    out.Instances.clear();
    out.Lines.clear();
    out.Particles.clear();

    for (MeshRenderer* renderer : MeshRenderer::Enabled()) {
        if (!renderer->isActiveAndEnabled()) continue;
        GameObject* go = renderer->gameObject();
        if (!out.Camera.Sees(go->layer())) continue;
        const auto* filter = go->GetComponent<MeshFilter>();
        const auto& material = renderer->currentMaterial();
        if (!filter || !material) continue;
        // The slot is ignored: every part of a plain mesh gets the renderer's one material.
        AddFilter(
            out, *filter, [&](int) { return material; }, renderer->castShadows, renderer->receiveShadows);
    }
    for (SkinnedMeshRenderer* renderer : SkinnedMeshRenderer::Enabled()) {
        if (!renderer->isActiveAndEnabled()) continue;
        GameObject* go = renderer->gameObject();
        if (!out.Camera.Sees(go->layer())) continue;
        const auto* filter = go->GetComponent<MeshFilter>();
        if (!filter) continue;
        AddFilter(
            out, *filter, [&](int slot) { return renderer->MaterialForSlot(slot); }, renderer->castShadows,
            renderer->receiveShadows);
    }
    for (LineRenderer* line : LineRenderer::Enabled()) {
        // A line needs two points to have a segment.
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        if (!out.Camera.Sees(line->gameObject()->layer())) continue;
        out.Lines.push_back(line->ToStrip());
    }
    for (ParticleEffect* effect : ParticleEffect::Enabled()) {
        if (!effect->isActiveAndEnabled() || effect->system().ParticleCount() == 0) continue;
        const int layer = effect->gameObject()->layer();
        if (!out.Camera.Sees(layer)) continue;
        // Stamped at each build, so the system follows its object when that changes layer.
        effect->system().Layer = layer;
        // Only the address is kept, so the list must be drawn before the effect goes away.
        out.Particles.push_back(&effect->system());
    }
}

bool SceneRenderer::Render(Camera& camera) {
    if (!CanDraw()) return false;
    SceneDrawList list;
    BuildDrawList(camera, list);
    S().device->Render(list);
    return true;
}

void SceneRenderer::RenderFrame() {
    if (!CanDraw()) return;
    RenderDevice& device = *S().device;
    // Whatever no camera covers shows black, not the last frame.
    device.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    // Shared by all cameras, which lets the vectors keep their storage from one to the next.
    SceneDrawList list;
    for (Camera* camera : Camera::allCameras()) {
        BuildDrawList(*camera, list);
        device.Render(list);
    }
    UiRenderer::Draw(device);
    // A pass may remove itself while drawing.
    const auto passes = S().passes;
    // Runs in the order of adding. Because this is a copy, a pass added or removed meanwhile takes
    // effect at the next frame.
    for (const auto& [id, pass] : passes) pass(device);
}

int SceneRenderer::AddOverlayPass(Pass pass) {
    State& s = S();
    // Ids only count up, so an old id cannot remove a newer pass.
    const int id = s.nextPassId++;
    s.passes.emplace_back(id, std::move(pass));
    return id;
}

void SceneRenderer::RemoveOverlayPass(int id) {
    auto& passes = S().passes;
    // An unknown id removes nothing, so removing twice does no harm.
    std::erase_if(passes, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Engine
