// One interface frame offscreen: 500 quads (a third of them textured) and a text overlay.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"
#include "engine/ui/Font.h"

using namespace Engine;

namespace {
// Times drawing a fixed overlay into a hidden window and, separately, the CPU work of preparing
// it. Both benchmarks get their list from MakeFrame and their icon from one context set up on
// first use. The drawing benchmark builds its list once, ahead of the timed loop, while the layout
// benchmark rebuilds it in every iteration.
constexpr int kWidth = 540, kHeight = 960;

OverlayDrawList MakeFrame(const std::shared_ptr<Texture>& icon) {
    OverlayDrawList overlay;
    for (int i = 0; i < 500; ++i) {
        // Twenty columns by 25 rows: the last quad, i = 499, sits at x = 19 * 27 = 513 and y = 24
        // * 38 = 912, so it ends at 538 x 948, inside the 540 x 960 frame.
        const float x = static_cast<float>((i % 20) * 27), y = static_cast<float>((i / 20) * 38);
        const glm::vec4 color((i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f, 0.9f);
        overlay.AddQuad({x, y, 25, 36}, color, i % 3 == 0 ? icon : nullptr);
    }
    for (int i = 0; i < 20; ++i)
        overlay.AddText("Stage " + std::to_string(i + 1) + " · 1 250 coins", {10, 20.0f + i * 46, 520, 40},
                        28, {1, 1, 1, 1}, TextAlignment::Center);
    return overlay;
}

struct Context {
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderDevice> device;
    std::shared_ptr<Texture> icon;
};

Context* Shared() {
    // The lambda runs once, on the first call, and the context is never deleted, so no destructor
    // of it runs at exit.
    static Context* context = [] {
        Debug::SetPrintToStderr(false);
        auto* c = new Context();
        WindowOptions options;
        options.Width = kWidth;
        options.Height = kHeight;
        options.Hidden = true;
        options.Offscreen = true;
        c->window = Window::Open(options);
        if (c->window) c->device = RenderDevice::Create(c->window->Width(), c->window->Height());
        std::vector<uint8_t> pixels(32 * 32 * 4, 200);
        c->icon = Texture::FromPixels(32, 32, pixels.data());
        return c;
    }();
    return context;
}
}  // namespace

static void BM_OverlayFrameOffscreen(benchmark::State& state) {
    Context* c = Shared();
    // The device is created only when the window opened, so this one check covers both failures.
    if (!c->device) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const OverlayDrawList overlay = MakeFrame(c->icon);
    for (auto _ : state) {
        // Reset in each iteration, so the counter read after the loop holds the last frame's draw
        // calls, not a running sum.
        c->device->ResetStats();
        c->device->Clear({0.1f, 0.1f, 0.2f, 1});
        c->device->DrawOverlay(overlay);
        glFinish();  // count the GPU's share, not just the queueing
    }
    state.counters["draw_calls"] = c->device->DrawCalls();
}
BENCHMARK(BM_OverlayFrameOffscreen)->Unit(benchmark::kMillisecond);

// The CPU half of the same frame (building the list, laying the text out), no drawing.
static void BM_OverlayFrameListAndTextLayout(benchmark::State& state) {
    Context* c = Shared();
    auto font = Font::Default();
    if (!font) {
        state.SkipWithError("no default font");
        return;
    }
    for (auto _ : state) {
        OverlayDrawList overlay = MakeFrame(c->icon);
        // Quads are skipped; only the 20 texts are laid out, each to the width of 520 that
        // MakeFrame put in Rect.z.
        for (const auto& item : overlay.Items)
            if (const auto* text = std::get_if<OverlayDrawList::Text>(&item))
                benchmark::DoNotOptimize(font->LayOut(text->Utf8, text->Size, text->Rect.z, true));
        benchmark::DoNotOptimize(overlay);
    }
}
BENCHMARK(BM_OverlayFrameListAndTextLayout)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
