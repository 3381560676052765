#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// Keeps the canvas's "SafeArea" child on the screen's safe area and reports orientation and
// resolution changes (watched by the first live helper).
class CanvasHelper : public Engine::Component {
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::RectTransform> safeAreaTransform;

    static inline std::vector<std::function<void()>> onOrientationChange;
    static inline std::vector<std::function<void()>> onResolutionChange;
    static inline bool isLandscape = false;
    static inline std::vector<CanvasHelper*> helpers;
    static inline bool screenChangeVarsInitialized = false;
    static inline Engine::ScreenOrientation lastOrientation = Engine::ScreenOrientation::Portrait;
    static inline glm::vec2 lastResolution{0.0f, 0.0f};
    static inline Engine::Rect lastSafeArea{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fits "SafeArea" to the screen's safe area; nothing without the child or with a zero-sized canvas.
    void ApplySafeArea();

    static glm::vec2 GetCanvasSize();
    static glm::vec2 GetSafeAreaSize();
    // Forgets every helper and the last known screen (tests).
    static void ResetForTests();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static void Raise(const std::vector<std::function<void()>>& handlers);
};

}  // namespace Zarvex::IngameEditor
