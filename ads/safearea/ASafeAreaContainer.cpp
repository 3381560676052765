/*
 * Each frame takes an area in screen pixels from the subclass, widens its margins to the minimum
 * offsets and turns it into normalized anchors for the target. Fit compares its inputs with those
 * of the last fit and returns early when none differ, so the layout is written only on a change.
 * Awake fills in the target and the canvas rectangle if they are not set; without a canvas
 * rectangle Fit logs an exception and disables the component.
 */
#include "ads/safearea/ASafeAreaContainer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace Zarvex::Ads {

namespace {

// Compares the squared distance, so points less than about 0.00001 apart count as equal and float
// noise does not cause a new layout.
bool Same(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
bool Same(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

int ASafeAreaContainer::CurrentOrientation() {
    switch (Engine::Screen::orientation()) {
        case Engine::ScreenOrientation::Portrait:
            return PORTRAIT;
        case Engine::ScreenOrientation::PortraitUpsideDown:
            return PORTRAIT_UPSIDE_DOWN;
        case Engine::ScreenOrientation::LandscapeLeft:
            return LANDSCAPE_LEFT;
        case Engine::ScreenOrientation::LandscapeRight:
            return LANDSCAPE_RIGHT;
    }
    // Any other engine value is reported as AUTO_ROTATION.
    return AUTO_ROTATION;
}

void ASafeAreaContainer::Awake() {
    if (!rectTransformTarget) rectTransformTarget = dynamic_cast<Engine::RectTransform*>(transform());
    if (!rectTransformCanvas && rectTransformTarget) {
        Engine::Canvas* canvas = nullptr;
        // Searches from the target itself upwards for the nearest canvas, then switches to that
        // canvas's root, so a nested canvas is not used as the reference.
        for (Engine::Transform* at = rectTransformTarget.Get(); at && !canvas; at = at->parent())
            if (auto* found = at->gameObject()->GetComponent<Engine::Canvas>()) canvas = found;
        if (canvas) canvas = canvas->rootCanvas();
        if (canvas) rectTransformCanvas = canvas->rectTransform();
    }
    _lastConformX = _conformX;
    _lastConformY = _conformY;
}

void ASafeAreaContainer::OnEnable() {
    UpdateRectTransformTracker();
}

void ASafeAreaContainer::OnDisable() {
    drivenRectTransformTracker.clear();
}

void ASafeAreaContainer::Update() {
    Fit();
}

void ASafeAreaContainer::DriveTarget() {
    drivenRectTransformTracker = {"AnchorMinX", "AnchorMinY", "AnchorMaxX", "AnchorMaxY",
                                  "SizeDeltaX", "SizeDeltaY", "PivotX",     "PivotY"};
}

RectOffset ASafeAreaContainer::GetSafeAreaOffset() const {
    // Uses the area as Fit stored it, with minimum offsets applied, so an axis that does not
    // conform has zero margins. On a screen 2400 high, an area at y 60 with height 2200 gives
    // bottom 60 and top 140.
    const float W = static_cast<float>(Engine::Screen::width());
    const float H = static_cast<float>(Engine::Screen::height());
    RectOffset offset;
    offset.left = static_cast<int>(_lastSafeArea.x);
    offset.bottom = static_cast<int>(_lastSafeArea.y);
    offset.right = static_cast<int>(W - _lastSafeArea.width - _lastSafeArea.x);
    offset.top = static_cast<int>(H - _lastSafeArea.height - _lastSafeArea.y);
    return offset;
}

void ASafeAreaContainer::Fit() {
    if (!rectTransformCanvas) {
        Engine::Debug::LogException("[" + GetContainerName() + "] " + gameObject()->name() +
                                    ": the target canvas's rectangle is missing, the safe area was ignored");
        // Stops the per-frame Update, which would otherwise log the same exception every frame.
        SetEnabled(false);
        return;
    }
    if (!rectTransformTarget) return;
    const float W = static_cast<float>(Engine::Screen::width());
    const float H = static_cast<float>(Engine::Screen::height());
    Engine::Rect area = GetSafeArea();

    // Each side takes the larger of its own margin and the minimum. With width 1000, an area at x
    // 20 of width 960 and a minimum right of 50, right becomes 50 and the width 930.
    const float left = std::max(area.x, static_cast<float>(_minimumOffset.left));
    const float bottom = std::max(area.y, static_cast<float>(_minimumOffset.bottom));
    const float right = std::max(W - area.width - area.x, static_cast<float>(_minimumOffset.right));
    const float top = std::max(H - area.height - area.y, static_cast<float>(_minimumOffset.top));
    area = Engine::Rect(left, bottom, W - right - left, H - bottom - top);
    // An axis that does not conform spans the whole screen, so its minimum offsets are dropped
    // too.
    if (!_conformX) {
        area.x = 0;
        area.width = W;
    }
    if (!_conformY) {
        area.y = 0;
        area.height = H;
    }

    const glm::vec2 canvasSize = rectTransformCanvas->size();
    const glm::vec3 canvasScale = rectTransformCanvas->localScale();
    const glm::vec3 canvasPosition = rectTransformCanvas->localPosition();
    const glm::ivec2 screen{Engine::Screen::width(), Engine::Screen::height()};
    const int orientation = CurrentOrientation();
    // The canvas's size, scale and position do not enter the anchors; they are compared only so
    // that a canvas change applies the anchors again.
    if (area == _lastSafeArea && Same(canvasSize, _lastCanvasSize) &&
        Same(canvasScale, _lastCanvasLocalScale) && Same(canvasPosition, _lastCanvasLocalPosition) &&
        screen == _lastScreenSize && orientation == _lastOrientation && _conformX == _lastConformX &&
        _conformY == _lastConformY)
        return;

    // Stored before the anchors are checked, so a fit that yields no anchors is not tried again
    // until an input changes.
    _lastScreenSize = screen;
    _lastOrientation = orientation;
    _lastConformX = _conformX;
    _lastConformY = _conformY;
    _lastCanvasSize = canvasSize;
    _lastCanvasLocalScale = canvasScale;
    _lastCanvasLocalPosition = canvasPosition;
    _lastSafeArea = area;
    const glm::vec2 min{area.x / W, area.y / H};
    const glm::vec2 max{(area.x + area.width) / W, (area.y + area.height) / H};
    // A zero-sized screen gives no anchors.
    if (std::isnan(min.x) || std::isnan(min.y) || std::isnan(max.x) || std::isnan(max.y)) return;
    rectTransformTarget->SetAnchors(min, max);
}

void ASafeAreaContainer::RegisterType(Engine::TypeRegistry& registry) {
    using T = ASafeAreaContainer;
    if (registry.Of<T>()) return;
    registry.Class<T>("Zarvex.Ads.ASafeAreaContainer")
        .Abstract()
        .Component()
        .Field("rectTransformTarget", &T::rectTransformTarget)
        .Field("rectTransformCanvas", &T::rectTransformCanvas)
        .Field("_conformX", &T::_conformX)
        .Field("_conformY", &T::_conformY);
}

}  // namespace Zarvex::Ads
