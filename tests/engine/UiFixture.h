/*
 * Gives interface tests a small scene, helpers that build rectangles and images in it, and helpers
 * that play pointer gestures. SetUp must run first, since root() reads the canvas pointer it fills
 * in. The gesture helpers queue their events and then run the frames themselves, so a test can
 * check the effects as soon as they return.
 */
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/StandaloneInputModule.h"
#include "tests/engine/EngineFixture.h"

// An engine with a portrait phone screen, an event system and one overlay canvas whose
// reference resolution is the screen's, so canvas units are pixels.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Input and Screen are set through static calls, so values from an earlier test could
        // carry over. They are put back before any object is created.
        Engine::Input::Reset();
        Engine::Screen::SetResolution(1080, 1920, 420.0f);
        Engine::Screen::ClearSafeArea();
        Engine::Screen::ClearOrientation();
        auto* es = Engine::GameObject::Create("EventSystem");
        es->AddComponent<Engine::EventSystem>();
        es->AddComponent<Engine::StandaloneInputModule>();
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas = go->AddComponent<Engine::Canvas>();
        auto* scaler = go->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080.0f, 1920.0f};
        go->AddComponent<Engine::GraphicRaycaster>();
        // Computes the canvas rectangle after the scaler has its settings, so tests can place and
        // measure children before the first frame. 1080 / 1080 and 1920 / 1920 give a scale of 1.
        canvas->UpdateCanvasRect();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Input::Reset();
    }

    Engine::RectTransform* root() const { return canvas->rectTransform(); }

    // A rectangle of `size` centred at `center`, measured from the parent's bottom-left corner.
    static Engine::RectTransform* MakeRect(const std::string& name, Engine::RectTransform* parent,
                                           glm::vec2 size, glm::vec2 center) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        auto* rt = static_cast<Engine::RectTransform*>(go->transform());
        rt->SetParent(parent, false);
        // With both anchors on the parent's corner, the size delta is the whole size and the
        // anchored position counts from that corner.
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return rt;
    }
    Engine::RectTransform* MakeImage(const std::string& name, glm::vec2 size, glm::vec2 center,
                                     Engine::RectTransform* parent = nullptr) {
        auto* rt = MakeRect(name, parent ? parent : root(), size, center);
        rt->gameObject()->AddComponent<Engine::Image>();
        return rt;
    }

    void Tap(glm::vec2 p) {
        Engine::Input::QueuePointerDown(p);
        Engine::Input::QueuePointerUp(p);
        Engine::EngineLoop::RunFrames(2);
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10) {
        Engine::Input::QueuePointerDown(from);
        // Starts at 1 because the press is already at `from`; the last move lands on `to`. From x
        // 540 to 140 in 10 steps the moves are at 500, 460 and so on. The frames match the events:
        // one press, `steps` moves, one release.
        for (int i = 1; i <= steps; ++i)
            Engine::Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        Engine::Input::QueuePointerUp(to);
        Engine::EngineLoop::RunFrames(steps + 2);
    }

    Engine::Canvas* canvas = nullptr;
};
