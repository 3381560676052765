// A frame of interface layout, headless: a canvas of 500 widgets (50 rows of 9 images,
// a third of them buttons and a third toggles) laid out, ray cast and run through the
// event system, as a frame with the pointer over the screen does.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace {

RectTransform* Rect(const char* name, RectTransform* parent) {
    auto* go = GameObject::CreateWith<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    return rt;
}

RectTransform* BuildCanvas() {
    Screen::SetResolution(1080, 1920, 420.0f);
    auto* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    auto* go = GameObject::CreateWith<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    go->AddComponent<GraphicRaycaster>();
    auto* root = static_cast<RectTransform*>(go->transform());
    auto* list = Rect("list", root);
    list->Stretch();
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    for (int r = 0; r < 50; ++r) {
        auto* row = Rect("row", list);
        row->gameObject()->AddComponent<Image>();
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 6;
        for (int c = 0; c < 9; ++c) {
            auto* cell = Rect("cell", row);
            cell->gameObject()->AddComponent<Image>();
            cell->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
            if (c % 3 == 0) cell->gameObject()->AddComponent<Button>();
            if (c % 3 == 1) cell->gameObject()->AddComponent<Toggle>();
        }
    }
    return root;
}

void BM_UiLayoutFrame(benchmark::State& state) {
    SceneManager::ClearSceneList();
    EngineLoop::Initialize(std::make_shared<SimulatedClockSource>());
    Input::Reset();
    RectTransform* root = BuildCanvas();
    EngineLoop::RunFrame();
    float x = 0.0f;
    for (auto _ : state) {
        // The screen turns a little each frame, so every rectangle changes and every group rebuilds.
        x = x > 100.0f ? 0.0f : x + 1.0f;
        Screen::SetResolution(1080 + static_cast<int>(x), 1920, 420.0f);
        Input::QueuePointerMove({540.0f + x, 960.0f});
        EngineLoop::RunFrame();
        benchmark::DoNotOptimize(root->rect());
    }
    state.SetItemsProcessed(state.iterations() * 500);
    EngineLoop::Shutdown();
}
BENCHMARK(BM_UiLayoutFrame)->Unit(benchmark::kMicrosecond);

// Nothing changes between frames: no group lays out again, only the pointer is cast.
void BM_UiStillFrame(benchmark::State& state) {
    SceneManager::ClearSceneList();
    EngineLoop::Initialize(std::make_shared<SimulatedClockSource>());
    Input::Reset();
    RectTransform* root = BuildCanvas();
    EngineLoop::RunFrame();
    for (auto _ : state) {
        Input::QueuePointerMove({540.0f, 960.0f});
        EngineLoop::RunFrame();
        benchmark::DoNotOptimize(root->rect());
    }
    state.SetItemsProcessed(state.iterations() * 500);
    EngineLoop::Shutdown();
}
BENCHMARK(BM_UiStillFrame)->Unit(benchmark::kMicrosecond);

// A headless frame: no pointer has ever been seen. With the canvas open (argument 1) against
// an empty scene (argument 0), so the ratio is what an open interface costs a frame.
void BM_HeadlessFrame(benchmark::State& state) {
    SceneManager::ClearSceneList();
    EngineLoop::Initialize(std::make_shared<SimulatedClockSource>());
    Input::Reset();
    if (state.range(0)) BuildCanvas();
    EngineLoop::RunFrame();
    for (auto _ : state) EngineLoop::RunFrame();
    EngineLoop::Shutdown();
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UiForcedRebuild(benchmark::State& state) {
    SceneManager::ClearSceneList();
    EngineLoop::Initialize(std::make_shared<SimulatedClockSource>());
    RectTransform* root = BuildCanvas();
    EngineLoop::RunFrame();
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    EngineLoop::Shutdown();
}
BENCHMARK(BM_UiForcedRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
