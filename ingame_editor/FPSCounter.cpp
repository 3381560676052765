/*
 * Measures the frame rate in a routine started on enable and writes it, coloured by range, to a
 * text. Each reading divides the frames counted since the last one by the real time passed, so the
 * number is an average over the interval. Where the editor is not available the object switches
 * itself off.
 */
#include "ingame_editor/FPSCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/DeviceNotchChecker.h"
#include "ingame_editor/InGameEditor.h"

namespace Zarvex::IngameEditor {

void FPSCounter::OnEnable() {
    if (!InGameEditor::IsAvailable()) {
        gameObject()->SetActive(false);
        return;
    }
    if (Utils::DeviceNotchChecker::HasNotch())
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform()))
            rect->SetAnchoredPosition({0.0f, -120.0f});
    StartRoutine(Count());
}

int FPSCounter::FramesPerSecond(std::int64_t frames, double seconds) {
    // 30 frames in 0.5 s give 60; 125 frames in 2 s give 62.5, shown as 62.
    double fps = std::nearbyint(static_cast<double>(frames) / seconds);
    // Negated so that NaN (no frames in no time) is caught along with infinity; casting either to
    // int would be undefined.
    if (!(fps < 1e9)) return 1000000000;  // a near-zero interval: shown capped
    return static_cast<int>(std::max(fps, 0.0));
}

Engine::Color FPSCounter::ColorFor(int fps) {
    if (fps >= 50) return {0.0f, 1.0f, 0.0f, 1.0f};
    if (fps >= 30) return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    return {1.0f, 0.0f, 0.0f, 1.0f};
}

Engine::Routine FPSCounter::Count() {
    _lastFrameCount = Engine::Time::frameCount();
    _lastTime = Engine::Time::realtimeSinceStartup();
    for (;;) {
        co_await Engine::WaitForSecondsRealtime{_frequency};
        std::int64_t frames = Engine::Time::frameCount();
        double now = Engine::Time::realtimeSinceStartup();
        // No time between two readings (a zero frequency): nothing to show this time.
        if (now > _lastTime) {
            int fps = FramesPerSecond(frames - _lastFrameCount, now - _lastTime);
            if (Engine::Text* text = _text.Get()) {
                text->SetText(std::to_string(fps));
                text->color = ColorFor(fps);
            }
            // Moved on with a valid reading, so the frames of a skipped one count in the next.
            _lastFrameCount = frames;
            _lastTime = now;
        }
        // With no interval to wait for, giving up the frame keeps this endless loop from spinning.
        if (_frequency <= 0.0f) co_await Engine::WaitForNextFrame{};
    }
}

void FPSCounter::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<FPSCounter>("Zarvex.IngameEditor.FPSCounter")
        .AddableComponent()
        .Field("_frequency", &FPSCounter::_frequency)
        .Field("_text", &FPSCounter::_text);
}

}  // namespace Zarvex::IngameEditor
