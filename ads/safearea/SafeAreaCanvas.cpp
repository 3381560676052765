/*
 * Fits the SafeArea child of each canvas to the device's safe area and watches the screen for
 * changes. Awake puts the instance in a static list, and the first one records the screen's
 * starting state; Start does the first fit. Only the instance at the front of the list polls each
 * frame, comparing the screen with the shared last values, then refits every listed canvas or
 * raises the registered handlers. OnDestroy leaves the list, which passes the polling to the next
 * instance.
 */
#include "ads/safearea/SafeAreaCanvas.h"

#include <algorithm>
#include <utility>

#include "ads/safearea/ASafeAreaContainer.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Zarvex::Ads {

namespace {

// Both lists draw their ids from one counter, so RemoveHandler can search both with an id and
// remove only the one handler.
struct Handlers {
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> orientation;
    std::vector<std::pair<int, std::function<void()>>> resolution;
};
Handlers& TheHandlers() {
    static Handlers handlers;
    return handlers;
}
void Raise(const std::vector<std::pair<int, std::function<void()>>>& list) {
    // Handlers may add or remove handlers while they run, which would break iteration over the
    // live list. One removed during a round still runs in that round.
    auto copy = list;
    for (auto& entry : copy) entry.second();
}
glm::vec2 ScreenSize() {
    return {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
}

}  // namespace

bool SafeAreaCanvas::isLandscape = false;
bool SafeAreaCanvas::screenChangeVarsInitialized = false;
int SafeAreaCanvas::lastOrientation = ASafeAreaContainer::PORTRAIT;
glm::vec2 SafeAreaCanvas::lastResolution{0.0f};
Engine::Rect SafeAreaCanvas::lastSafeArea{};

std::vector<SafeAreaCanvas*>& SafeAreaCanvas::helpers() {
    // Holds raw pointers that Awake adds and OnDestroy removes; the order decides which instance
    // polls.
    static std::vector<SafeAreaCanvas*> list;
    return list;
}

int SafeAreaCanvas::AddOnOrientationChange(std::function<void()> handler) {
    int id = TheHandlers().nextId++;
    TheHandlers().orientation.emplace_back(id, std::move(handler));
    return id;
}

int SafeAreaCanvas::AddOnResolutionChange(std::function<void()> handler) {
    int id = TheHandlers().nextId++;
    TheHandlers().resolution.emplace_back(id, std::move(handler));
    return id;
}

void SafeAreaCanvas::RemoveHandler(int id) {
    std::erase_if(TheHandlers().orientation, [id](const auto& entry) { return entry.first == id; });
    std::erase_if(TheHandlers().resolution, [id](const auto& entry) { return entry.first == id; });
}

void SafeAreaCanvas::ResetStatics() {
    helpers().clear();
    // Ids start again at 1, so an id handed out before the reset may later belong to another
    // handler.
    TheHandlers() = Handlers();
    isLandscape = false;
    screenChangeVarsInitialized = false;
    lastOrientation = ASafeAreaContainer::PORTRAIT;
    lastResolution = glm::vec2(0.0f);
    lastSafeArea = Engine::Rect();
}

glm::vec2 SafeAreaCanvas::GetCanvasSize() {
    auto& list = helpers();
    // Answers for the front canvas only, and with zero when there is none.
    if (list.empty() || !list.front()->rectTransform) return glm::vec2(0.0f);
    return list.front()->rectTransform->size();
}

glm::vec2 SafeAreaCanvas::GetSafeAreaSize() {
    // Takes the first canvas that has a SafeArea child, and falls back to the whole canvas when
    // none has one.
    for (auto* helper : helpers())
        if (helper->safeAreaTransform) return helper->safeAreaTransform->size();
    return GetCanvasSize();
}

void SafeAreaCanvas::Awake() {
    auto& list = helpers();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    canvas = gameObject()->GetComponent<Engine::Canvas>();
    rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
    // Looks at direct children only and stops at the first with this exact name.
    for (Engine::Transform* child : transform()->children())
        if (child->gameObject()->name() == "SafeArea") {
            safeAreaTransform = dynamic_cast<Engine::RectTransform*>(child);
            break;
        }
    // Later instances must not overwrite these values, or a change not yet polled would go
    // unnoticed.
    if (!screenChangeVarsInitialized) {
        screenChangeVarsInitialized = true;
        lastOrientation = ASafeAreaContainer::CurrentOrientation();
        lastResolution = ScreenSize();
        lastSafeArea = Engine::Screen::safeArea();
    }
}

void SafeAreaCanvas::Start() {
    ApplySafeArea();
}

void SafeAreaCanvas::ApplySafeArea() {
    if (!safeAreaTransform) return;
    // The canvas's pixel rectangle: an overlay canvas covers the screen.
    const glm::vec2 pixels = ScreenSize();
    // Avoids dividing by zero while the screen has no size.
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;
    const Engine::Rect area = Engine::Screen::safeArea();
    safeAreaTransform->SetAnchors({area.x / pixels.x, area.y / pixels.y},
                                  {(area.x + area.width) / pixels.x, (area.y + area.height) / pixels.y});
}

void SafeAreaCanvas::Update() {
    auto& list = helpers();
    if (list.empty() || list.front() != this) return;
    // The orientation goes first because its handler also stores the resolution: a rotation that
    // swaps width and height in the same frame raises the orientation handlers but not the
    // resolution handlers as well.
    if (ASafeAreaContainer::CurrentOrientation() != lastOrientation) OrientationChanged();
    if (Engine::Screen::safeArea() != lastSafeArea) SafeAreaChanged();
    if (ScreenSize() != lastResolution) ResolutionChanged();
}

void SafeAreaCanvas::OrientationChanged() {
    lastOrientation = ASafeAreaContainer::CurrentOrientation();
    lastResolution = ScreenSize();
    isLandscape = lastOrientation == ASafeAreaContainer::LANDSCAPE_LEFT ||
                  lastOrientation == ASafeAreaContainer::LANDSCAPE_RIGHT;
    Raise(TheHandlers().orientation);
}

void SafeAreaCanvas::SafeAreaChanged() {
    const Engine::Rect area = Engine::Screen::safeArea();
    if (area == lastSafeArea) return;
    lastSafeArea = area;
    // Iterates over a copy, so a change to the list during the refits does not disturb the loop.
    auto copy = helpers();
    for (auto* helper : copy) helper->ApplySafeArea();
}

void SafeAreaCanvas::ResolutionChanged() {
    const glm::vec2 size = ScreenSize();
    if (size == lastResolution) return;
    lastResolution = size;
    // Judged here by shape, not by the reported orientation; a square screen counts as portrait.
    isLandscape = size.y < size.x;
    Raise(TheHandlers().resolution);
}

void SafeAreaCanvas::OnDestroy() {
    std::erase(helpers(), this);
}

void SafeAreaCanvas::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SafeAreaCanvas>()) return;
    registry.Class<SafeAreaCanvas>("Zarvex.Ads.SafeAreaCanvas").AddableComponent();
}

}  // namespace Zarvex::Ads
