// A frame of a canvas of 500 widgets (50 rows of 9 images plus the rows, a third of the cells
// buttons and a third toggles): headless, where the frame lays out and draws nothing, and
// offscreen, where the same frame also builds the overlay and draws it with a real GL context.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/render/DesktopWindow.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace {

// Times one widget tree in three ways: a full frame without drawing, the building of the overlay
// list alone, and a full frame drawn through OpenGL. Start builds the scene and runs one frame off
// the clock, then Frame resizes the screen and runs the engine loop for the two full-frame
// benchmarks. The engine loop and screen are shared static state, so every benchmark that calls
// Start ends with Shutdown.
constexpr int kWidth = 540, kHeight = 960;

// Creating the object with a RectTransform is what makes the static_cast of its transform valid.
RectTransform* Rect(const char* name, RectTransform* parent) {
    auto* go = GameObject::CreateWith<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    return rt;
}

// Builds 50 row images and 450 cell images, 500 in all. In each row, columns 0, 3 and 6 are
// buttons, 1, 4 and 7 are toggles, and the even columns carry the icon, which all their sprites
// share.
void BuildCanvas(const std::shared_ptr<Texture>& icon) {
    auto* go = GameObject::CreateWith<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The starting screen of 540 x 960 is half of this in both directions, so width and height
    // agree on a scale of 0.5.
    scaler->referenceResolution = {1080, 1920};
    auto* list = Rect("list", static_cast<RectTransform*>(go->transform()));
    list->Stretch();
    list->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 4;
    for (int r = 0; r < 50; ++r) {
        auto* row = Rect("row", list);
        row->gameObject()->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
        row->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 6;
        for (int c = 0; c < 9; ++c) {
            auto* cell = Rect("cell", row);
            auto* image = cell->gameObject()->AddComponent<Image>();
            if (c % 2 == 0) {
                Sprite sprite;
                sprite.name = "icon";
                sprite.size = {16, 16};
                sprite.texture = icon;
                image->sprite = sprite;
            }
            // Nine cells of 100 with eight gaps of 6 ask for 948 units, which fits the reference
            // width of 1080.
            cell->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
            if (c % 3 == 0) cell->gameObject()->AddComponent<Button>();
            if (c % 3 == 1) cell->gameObject()->AddComponent<Toggle>();
        }
    }
}

std::shared_ptr<Texture> Icon() {
    std::vector<uint8_t> pixels(16 * 16 * 4, 200);
    return Texture::FromPixels(16, 16, pixels.data());
}

// The loop is initialized before any object is made, and the closing frame takes the first layout
// of the new tree out of the timings.
void Start(bool headless) {
    SceneManager::ClearSceneList();
    EngineLoop::Initialize(std::make_shared<SimulatedClockSource>());
    Application::SetHeadless(headless);
    Screen::SetResolution(kWidth, kHeight, 96.0f);
    BuildCanvas(Icon());
    EngineLoop::RunFrame();
}

// The screen's width moves a little every frame, so every rectangle changes and every group lays out again.
void Frame(float& x) {
    // Runs through 1 to 41 and then back to 0, so the width cycles over 540 to 581 and differs
    // from the previous frame's each time.
    x = x > 40.0f ? 0.0f : x + 1.0f;
    Screen::SetResolution(kWidth + static_cast<int>(x), kHeight, 96.0f);
    EngineLoop::RunFrame();
}

void BM_UiFrameHeadless(benchmark::State& state) {
    Start(true);
    float x = 0.0f;
    for (auto _ : state) Frame(x);
    state.SetItemsProcessed(state.iterations() * 500);
    EngineLoop::Shutdown();
}
BENCHMARK(BM_UiFrameHeadless)->Unit(benchmark::kMicrosecond);

// No frame runs inside the loop, so the layout left by Start stays as it is and only the walk that
// fills the list is timed.
void BM_UiBuildOverlay(benchmark::State& state) {
    Start(true);
    OverlayDrawList list;
    for (auto _ : state) {
        UiRenderer::BuildOverlay(list);
        benchmark::DoNotOptimize(list.Items.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
    EngineLoop::Shutdown();
}
BENCHMARK(BM_UiBuildOverlay)->Unit(benchmark::kMicrosecond);

void BM_UiFrameOffscreen(benchmark::State& state) {
    Debug::SetPrintToStderr(false);
    WindowOptions options;
    options.Width = kWidth;
    options.Height = kHeight;
    options.Hidden = true;
    options.Offscreen = true;
    options.VSync = false;
    std::string error;
    auto window = DesktopWindow::Open(options, &error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    // The window is already open here, so its GL context exists when Start makes the icon texture.
    // Start's own frame runs before the window is attached to the loop.
    Start(false);
    EngineLoop::SetWindow(window.get());
    float x = 0.0f;
    for (auto _ : state) {
        Frame(x);
        glFinish();  // the GPU's share of the frame counts too
    }
    state.SetItemsProcessed(state.iterations() * 500);
    // Nothing in this loop resets the device's count, so the total is divided by the iterations to
    // give an average per frame.
    state.counters["draw_calls"] = window->Device().DrawCalls() / static_cast<double>(state.iterations());
    // Detached before the window is destroyed at the end of the function, so the loop is not left
    // with a dangling pointer.
    EngineLoop::SetWindow(nullptr);
    EngineLoop::Shutdown();
    // The headless flag outlives this benchmark, so it is put back for whatever runs next.
    Application::SetHeadless(true);
}
BENCHMARK(BM_UiFrameOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
