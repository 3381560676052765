/*
 * Keeps a list of enabled canvases and fits each root canvas outside world space to the screen.
 * OnEnable lists a canvas and fits it at once, Update fits it again, and OnDisable takes it off
 * the list. The scale comes from an enabled CanvasScaler if there is one, else from the factor
 * stored last.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine {

namespace {
std::vector<Canvas*>& Registry() {
    // Holds plain pointers without owning them, so a canvas must pass through OnDisable before it
    // is destroyed.
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

const std::vector<Canvas*>& Canvas::AllCanvases() {
    return Registry();
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Registry()) c->UpdateCanvasRect();
}

void Canvas::SetScaleFactor(float factor) {
    // UpdateCanvasRect divides by this factor, so zero and negative values become 1.
    _scaleFactor = factor > 0.0f ? factor : 1.0f;
    UpdateCanvasRect();
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent so that this canvas does not find itself.
    GameObject* p = gameObject()->ParentObject();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Each canvas met on the way up replaces the last, so the topmost one wins.
    for (GameObject* p = gameObject()->ParentObject(); p; p = p->ParentObject())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    UpdateCanvasRect();
}

void Canvas::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::Update() {
    UpdateCanvasRect();
}

void Canvas::UpdateCanvasRect() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        _scaleFactor = scaler->ComputeScaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    // On a 1920x1080 screen with factor 2 the size is 960x540, which the local scale brings back
    // to 1920x1080 pixels.
    rt->SetSizeDelta({w / _scaleFactor, h / _scaleFactor});
    rt->SetLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
}

void Canvas::RegisterType(TypeRegistry& registry) {
    registry.Enum<RenderMode>("Engine.Canvas+RenderMode",
                              {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    registry.Class<Canvas>("Engine.Canvas")
        .AddableComponent()
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace Engine
