#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// Frames per second over the last reading interval, in green, yellow or red.
class FPSCounter : public Engine::Component {
public:
    float _frequency = 0.5f;  // real seconds between readings
    Engine::Ref<Engine::Text> _text;
    std::int64_t _lastFrameCount = 0;
    double _lastTime = 0.0;

    void OnEnable() override;

    // The shown number for `frames` over `seconds` (to the nearest, a half to the even one).
    static int FramesPerSecond(std::int64_t frames, double seconds);
    static Engine::Color ColorFor(int fps);

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine Count();
};

}  // namespace Zarvex::IngameEditor
