#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;
class Button;
class GameObject;
class RectTransform;
class ScrollRect;

// A horizontal pager over the ScrollRect on the same object: the content's children are pages
// of the viewport's width, side by side. A drag snaps to a page when released: one page on in
// the drag's direction once it went past swipeThreshold pixels, else the nearest page.
// OnPageChanged fires once for every change of the current page; the pagination object's
// toggles (one per page) mark it, and tapping one goes to its page.
class PagedScrollView : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    int startingScreen = 0;
    float swipeThreshold = 100.0f;  // screen pixels
    float transitionSpeed = 7.5f;   // share of the remaining distance per second (unscaled)
    Ref<GameObject> pagination;
    Ref<Button> nextButton;
    Ref<Button> prevButton;
    UiEvent<int> OnPageChanged;

    int CurrentPage() const { return _currentPage; }
    int PageCount() const;
    // Goes (animated) to a page; an index outside the pages is refused.
    void GoToScreen(int page);
    void NextScreen() { GoToScreen(_currentPage + 1); }
    void PreviousScreen() { GoToScreen(_currentPage - 1); }
    // Sizes and places the pages again (after pages were added or the viewport changed).
    void DistributePages();
    bool IsMoving() const { return _lerping; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void Start() override;
    void LateUpdate() override;

private:
    ScrollRect* scroll() const;
    float PageWidth() const;
    float PagePosition(int page) const;  // content anchored x that shows the page
    int NearestPage() const;
    void SetCurrent(int page);
    void UpdatePagination();
    void HookControls();

    int _currentPage = 0;
    int _targetPage = 0;
    bool _lerping = false;
    bool _hooked = false;
};

}  // namespace Engine
