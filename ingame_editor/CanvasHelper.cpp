/*
 * Fits a child named "SafeArea" to the screen's safe area and tells subscribers when orientation
 * or resolution changes. Awake puts the helper on a shared static list and finds its parts, Start
 * does the first fit, and OnDestroy takes it off the list. In Update the front helper alone
 * compares the screen with the shared last known state, refits every listed helper when the safe
 * area moves, and calls the static handlers. The size queries read the same list and give zero
 * when it is empty.
 */
#include "ingame_editor/CanvasHelper.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {
namespace {

const char* OrientationName(Engine::ScreenOrientation orientation) {
    switch (orientation) {
        case Engine::ScreenOrientation::Portrait:
            return "Portrait";
        case Engine::ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case Engine::ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case Engine::ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
    }
    return "Unknown";
}

std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string SizeText(float w, float h) {
    return "(" + Number(w) + ", " + Number(h) + ")";
}
std::string RectText(const Engine::Rect& r) {
    return "(x:" + Number(r.x) + ", y:" + Number(r.y) + ", width:" + Number(r.width) +
           ", height:" + Number(r.height) + ")";
}
bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void CanvasHelper::Awake() {
    if (std::find(helpers.begin(), helpers.end(), this) == helpers.end()) helpers.push_back(this);
    canvas = GetComponent<Engine::Canvas>();
    rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
    safeAreaTransform = nullptr;
    for (int i = 0; i < transform()->childCount(); ++i) {
        Engine::Transform* child = transform()->GetChild(i);
        if (child->gameObject()->name() == "SafeArea") {
            safeAreaTransform = dynamic_cast<Engine::RectTransform*>(child);
            break;
        }
    }
    // The last known screen is shared, so the first helper to wake records it. A later one must
    // not overwrite it, or a change that Update has not seen yet would go unreported.
    if (!screenChangeVarsInitialized) {
        lastOrientation = Engine::Screen::orientation();
        lastResolution = {static_cast<float>(Engine::Screen::width()),
                          static_cast<float>(Engine::Screen::height())};
        lastSafeArea = Engine::Screen::safeArea();
        screenChangeVarsInitialized = true;
    }
}

void CanvasHelper::Start() {
    ApplySafeArea();
}

void CanvasHelper::OnDestroy() {
    // The list holds raw pointers, so a destroyed helper has to leave it. If it was at the front,
    // the next one takes over the watching.
    std::erase(helpers, this);
}

void CanvasHelper::ApplySafeArea() {
    Engine::RectTransform* safe = safeAreaTransform.Get();
    Engine::RectTransform* own = rectTransform.Get();
    if (!safe || !own) return;
    // Anchors are fractions of the parent, so the canvas size is first scaled to screen pixels. A
    // width of 960 at scale 2 gives 1920, and a safe area at x 96 that is 1728 wide then gets
    // anchors 0.05 and 0.95.
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    float width = own->rect().width * scale;
    float height = own->rect().height * scale;
    if (width <= 0.0f || height <= 0.0f) return;  // nothing laid out yet
    Engine::Rect area = Engine::Screen::safeArea();
    safe->SetAnchorMin({area.x / width, area.y / height});
    safe->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

void CanvasHelper::Update() {
    if (helpers.empty() || helpers.front() != this) return;
    std::string at = " at " + Number(Engine::Time::time());
    Engine::ScreenOrientation orientation = Engine::Screen::orientation();
    float width = static_cast<float>(Engine::Screen::width());
    float height = static_cast<float>(Engine::Screen::height());
    if (orientation != lastOrientation) {
        Engine::Debug::Log(std::string("Orientation changed from ") + OrientationName(lastOrientation) +
                           " to " + OrientationName(orientation) + at);
        lastOrientation = orientation;
        // Taking over the new size here keeps the same rotation from also raising the resolution
        // handlers below.
        lastResolution = {width, height};
        isLandscape = orientation == Engine::ScreenOrientation::LandscapeLeft ||
                      orientation == Engine::ScreenOrientation::LandscapeRight;
        Raise(onOrientationChange);
    }
    Engine::Rect area = Engine::Screen::safeArea();
    if (!SameRect(area, lastSafeArea)) {
        Engine::Debug::Log("Safe Area changed from " + RectText(lastSafeArea) + " to " +
                           SizeText(area.width, area.height) + at);
        lastSafeArea = area;
        // Loops over a copy, so a change to the list during the refits cannot break the iteration.
        for (CanvasHelper* helper : std::vector<CanvasHelper*>(helpers)) helper->ApplySafeArea();
    }
    if (width != lastResolution.x || height != lastResolution.y) {
        Engine::Debug::Log("Resolution changed from " + SizeText(lastResolution.x, lastResolution.y) +
                           " to " + SizeText(width, height) + at);
        lastResolution = {width, height};
        isLandscape = width > height;
        Raise(onResolutionChange);
    }
}

glm::vec2 CanvasHelper::GetCanvasSize() {
    if (helpers.empty() || !helpers.front()->rectTransform) return {0.0f, 0.0f};
    return helpers.front()->rectTransform->rect().size();
}

glm::vec2 CanvasHelper::GetSafeAreaSize() {
    for (CanvasHelper* helper : helpers)
        if (Engine::RectTransform* safe = helper->safeAreaTransform.Get()) return safe->rect().size();
    return GetCanvasSize();
}

void CanvasHelper::ResetForTests() {
    helpers.clear();
    onOrientationChange.clear();
    onResolutionChange.clear();
    screenChangeVarsInitialized = false;
    isLandscape = false;
    lastOrientation = Engine::ScreenOrientation::Portrait;
    lastResolution = {0.0f, 0.0f};
    lastSafeArea = {};
}

void CanvasHelper::Raise(const std::vector<std::function<void()>>& handlers) {
    // Runs through a copy, so a handler may add or remove handlers; the change counts from the
    // next raise.
    for (const auto& handler : std::vector<std::function<void()>>(handlers))
        if (handler) handler();
}

void CanvasHelper::RegisterType(Engine::TypeRegistry& registry) {
    // Its parts are found on the object when it wakes.
    registry.Class<CanvasHelper>("Zarvex.IngameEditor.CanvasHelper").AddableComponent();
}

}  // namespace Zarvex::IngameEditor
