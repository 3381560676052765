#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

// Margins in pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Re-anchors a target rectangle onto an area of the screen (in pixels) whenever the screen, the
// area or the canvas changes. Subclasses say which area. Main thread only.
class ASafeAreaContainer : public Engine::Component {
public:
    // Screen orientations by their platform values.
    static constexpr int PORTRAIT = 1;
    static constexpr int PORTRAIT_UPSIDE_DOWN = 2;
    static constexpr int LANDSCAPE_LEFT = 3;
    static constexpr int LANDSCAPE_RIGHT = 4;
    static constexpr int AUTO_ROTATION = 5;
    static int CurrentOrientation();

    static void RegisterType(Engine::TypeRegistry& registry);

    virtual void UpdateRectTransformTracker() = 0;
    virtual Engine::Rect GetSafeArea() = 0;
    virtual std::string GetContainerName() = 0;

    // The margins of the last applied area.
    RectOffset GetSafeAreaOffset() const;
    // Fits the target now (the per-frame step).
    void Fit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Engine::Ref<Engine::RectTransform> rectTransformTarget;
    Engine::Ref<Engine::RectTransform> rectTransformCanvas;
    bool _conformX = true;
    bool _conformY = true;
    RectOffset _minimumOffset;
    // The target properties the container drives, for the authoring tool.
    std::vector<std::string> drivenRectTransformTracker;

protected:
    // Declares the target's anchors, size and pivot as driven.
    void DriveTarget();

    Engine::Rect _lastSafeArea;
    glm::ivec2 _lastScreenSize{0, 0};
    int _lastOrientation = AUTO_ROTATION;
    bool _lastConformX = true;
    bool _lastConformY = true;
    glm::vec2 _lastCanvasSize{0.0f};
    glm::vec3 _lastCanvasLocalScale{0.0f};
    glm::vec3 _lastCanvasLocalPosition{0.0f};
};

}  // namespace Zarvex::Ads
