/*
 * Turns a ScrollRect into a pager that comes to rest on whole pages. Buttons, toggles and finished
 * drags all go through GoToScreen, which records the target, announces a change of page and leaves
 * the movement to LateUpdate. The current page therefore changes at once, while the content is
 * still gliding towards it. Start has to clamp the first page before it places the pages and marks
 * the toggles, since both steps read it.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace Engine {

ScrollRect* PagedScrollView::scroll() const {
    return GetComponent<ScrollRect>();
}

int PagedScrollView::PageCount() const {
    ScrollRect* s = scroll();
    return s && s->content ? s->content->childCount() : 0;
}

float PagedScrollView::PageWidth() const {
    ScrollRect* s = scroll();
    RectTransform* v = s ? s->viewRect() : nullptr;
    return v ? v->rect().width : 0.0f;
}

float PagedScrollView::PagePosition(int page) const {
    // Later pages lie to the right, so the content moves left to show them: page 2 at width 400
    // needs -800.
    return -PageWidth() * static_cast<float>(page);
}

void PagedScrollView::DistributePages() {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content.Get() : nullptr;
    RectTransform* view = s ? s->viewRect() : nullptr;
    if (!content || !view) return;
    float w = PageWidth(), h = view->rect().height;
    int n = PageCount();
    content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({w * static_cast<float>(n), 0.0f});
    for (int i = 0; i < n; ++i) {
        auto* page = dynamic_cast<RectTransform*>(content->GetChild(i));
        if (!page) continue;
        page->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        page->SetPivot({0.5f, 0.5f});
        page->SetSizeDelta({w, h});
        // The pivot is the page's centre, hence the half: at width 400, page 1 is centred at 600
        // and covers 400 to 800.
        page->SetAnchoredPosition({w * (static_cast<float>(i) + 0.5f), 0.0f});
    }
    content->SetAnchoredPosition({PagePosition(_currentPage), 0.0f});
}

void PagedScrollView::Start() {
    if (ScrollRect* s = scroll()) {
        s->horizontal = true;
        s->vertical = false;
        s->inertia = false;
    }
    // With 3 pages a start of 5 becomes 2, and without pages it becomes 0. The field is written
    // directly, so OnPageChanged does not fire for the first page.
    _currentPage = std::clamp(startingScreen, 0, std::max(0, PageCount() - 1));
    _targetPage = _currentPage;
    DistributePages();
    HookControls();
    UpdatePagination();
}

void PagedScrollView::HookControls() {
    // A second round of listeners would make one click move two pages.
    if (_hooked) return;
    _hooked = true;
    if (Button* b = nextButton.Get()) b->onClick.AddListener([this] { NextScreen(); });
    if (Button* b = prevButton.Get()) b->onClick.AddListener([this] { PreviousScreen(); });
    if (GameObject* dots = pagination.Get()) {
        for (int i = 0; i < dots->transform()->childCount(); ++i) {
            auto* t = dots->transform()->GetChild(i)->gameObject()->GetComponent<Toggle>();
            if (!t) continue;
            t->onValueChanged.AddListener([this, i](bool on) {
                if (on) GoToScreen(i);
            });
        }
    }
}

void PagedScrollView::UpdatePagination() {
    GameObject* dots = pagination.Get();
    if (!dots) return;
    // Setting the toggles without notice keeps their listeners from calling GoToScreen again.
    for (int i = 0; i < dots->transform()->childCount(); ++i)
        if (auto* t = dots->transform()->GetChild(i)->gameObject()->GetComponent<Toggle>())
            t->SetIsOnWithoutNotify(i == _currentPage);
}

int PagedScrollView::NearestPage() const {
    ScrollRect* s = scroll();
    float w = PageWidth();
    if (!s || !s->content || w <= 0.0f) return 0;
    // Content at -480 with width 400 gives 1.2, so page 1; dragged past either end, the result is
    // clamped to a real page.
    int page = static_cast<int>(std::lround(-s->content->anchoredPosition().x / w));
    return std::clamp(page, 0, std::max(0, PageCount() - 1));
}

void PagedScrollView::SetCurrent(int page) {
    if (page == _currentPage) return;
    // Stored before the event fires, so a listener that asks for the current page gets the new
    // one.
    _currentPage = page;
    UpdatePagination();
    OnPageChanged.Invoke(page);
}

void PagedScrollView::GoToScreen(int page) {
    if (page < 0 || page >= PageCount()) return;
    // Asking for the page already shown still starts the glide, which brings the content back
    // after a short drag.
    _targetPage = page;
    _lerping = true;
    if (ScrollRect* s = scroll()) s->StopMovement();
    SetCurrent(page);
}

void PagedScrollView::OnBeginDrag(PointerEventData&) {
    _lerping = false;
}

void PagedScrollView::OnEndDrag(PointerEventData& data) {
    float travelled = data.position.x - data.pressPosition.x;
    int target = NearestPage();
    if (std::abs(travelled) >= swipeThreshold) {
        // A leftward swipe brings the next page in.
        int step = travelled < 0.0f ? 1 : -1;
        // Counts from the current page, not the nearest one, so a long drag still moves a single
        // page. At either end the clamp keeps the page and the content glides back.
        target = std::clamp(_currentPage + step, 0, std::max(0, PageCount() - 1));
    }
    GoToScreen(target);
}

void PagedScrollView::LateUpdate() {
    ScrollRect* s = scroll();
    if (!_lerping || !s || !s->content || s->isDragging()) return;
    RectTransform* content = s->content.Get();
    s->StopMovement();
    glm::vec2 ap = content->anchoredPosition();
    float target = PagePosition(_targetPage);
    // Covers a share of what is left: 0.02 s at speed 7.5 gives 0.15, so 60 of 400 units. The cap
    // at 1 stops a long frame from overshooting.
    float t = std::min(1.0f, Time::unscaledDeltaTime() * transitionSpeed);
    ap.x += (target - ap.x) * t;
    // The steps shrink with the distance, so the last quarter unit is jumped to end the glide.
    if (std::abs(target - ap.x) < 0.25f) {
        ap.x = target;
        _lerping = false;
    }
    content->SetAnchoredPosition(ap);
}

void PagedScrollView::RegisterType(TypeRegistry& registry) {
    registry.Class<PagedScrollView>("Engine.PagedScrollView")
        .AddableComponent()
        .Field("startingScreen", &PagedScrollView::startingScreen)
        .Field("swipeThreshold", &PagedScrollView::swipeThreshold)
        .Field("transitionSpeed", &PagedScrollView::transitionSpeed)
        .Field("pagination", &PagedScrollView::pagination)
        .Field("nextButton", &PagedScrollView::nextButton)
        .Field("prevButton", &PagedScrollView::prevButton)
        .Field("OnPageChanged", &PagedScrollView::OnPageChanged);
}

}  // namespace Engine
