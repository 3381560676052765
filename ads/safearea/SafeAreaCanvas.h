#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace Engine {
class Canvas;
class RectTransform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

// On a canvas: fits its child "SafeArea" to the device's safe area and, from its first live
// instance, reports orientation and resolution changes. Main thread only.
class SafeAreaCanvas : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static std::vector<SafeAreaCanvas*>& helpers();
    static int AddOnOrientationChange(std::function<void()> handler);
    static int AddOnResolutionChange(std::function<void()> handler);
    static void RemoveHandler(int id);
    static bool isLandscape;
    static bool screenChangeVarsInitialized;
    static int lastOrientation;
    static glm::vec2 lastResolution;
    static Engine::Rect lastSafeArea;
    // Back to a fresh run (tests).
    static void ResetStatics();

    static glm::vec2 GetCanvasSize();
    static glm::vec2 GetSafeAreaSize();

    void ApplySafeArea();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::RectTransform> safeAreaTransform;

private:
    static void OrientationChanged();
    static void SafeAreaChanged();
    static void ResolutionChanged();
};

}  // namespace Zarvex::Ads
