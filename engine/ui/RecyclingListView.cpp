/*
 * Shows a long list with just enough cells for the rows in view. Each LateUpdate turns the scroll
 * offset into a range of rows; when the range changes, cells outside it are released and newly
 * visible rows take them over. Released cells stay in _cells, marked by index -1, so that list is
 * also the pool. ReloadData must be called when the items change, since the item count is read
 * there and an unchanged range is otherwise skipped.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/IRecyclingListDataSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListCell.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

ScrollRect* RecyclingListView::Scroll() const {
    if (ScrollRect* s = scrollRect.Get()) return s;
    return GetComponent<ScrollRect>();
}

IRecyclingListDataSource* RecyclingListView::Source() const {
    // A source that is a component is tracked by reference, so its raw pointer is not handed out
    // once it is destroyed. Any other source has to outlive its use here.
    if (_sourceIsComponent && !_sourceComponent) return nullptr;  // destroyed
    return _source;
}

void RecyclingListView::SetDataSource(IRecyclingListDataSource* dataSource) {
    _source = dataSource;
    auto* component = dynamic_cast<Component*>(dataSource);
    _sourceIsComponent = component != nullptr;
    _sourceComponent = Ref<Component>(component);
}

void RecyclingListView::Initialize(IRecyclingListDataSource* dataSource) {
    SetDataSource(dataSource);
    ReloadData();
}

void RecyclingListView::ReloadData() {
    IRecyclingListDataSource* source = Source();
    _count = source ? std::max(0, source->GetItemCount()) : 0;
    Refresh(true);
}

RecyclingListCell* RecyclingListView::CellForIndex(int index) const {
    // The test for index >= 0 keeps a request for -1 from matching a pooled cell.
    for (const auto& ref : _cells)
        if (RecyclingListCell* cell = ref.Get(); cell && cell->_index == index && index >= 0) return cell;
    return nullptr;
}

void RecyclingListView::LateUpdate() {
    Refresh(false);
}

RecyclingListCell* RecyclingListView::TakeCell(RectTransform* content) {
    // A pooled cell is reused before a new one is made, so scrolling does not keep creating cells.
    for (const auto& ref : _cells)
        if (RecyclingListCell* cell = ref.Get(); cell && cell->_index < 0) return cell;
    if (!cellFactory) {
        Debug::LogError("RecyclingListView on \"" + gameObject()->name() +
                        "\": no cell factory; rows stay empty");
        return nullptr;
    }
    RecyclingListCell* cell = cellFactory(content);
    if (!cell) return nullptr;
    _cells.emplace_back(cell);
    return cell;
}

void RecyclingListView::Refresh(bool refill) {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    IRecyclingListDataSource* source = Source();
    if (!content || !view || cellHeight <= 0.0f) return;
    // Destroyed cells go first, as the release loop below uses each reference without a null test.
    std::erase_if(_cells, [](const Ref<RecyclingListCell>& c) { return !c; });

    // The content hangs from the top of the view and is as tall as its rows.
    const float height = cellHeight * static_cast<float>(_count);
    if (content->anchorMin() != glm::vec2(0.0f, 1.0f) || content->anchorMax() != glm::vec2(1.0f, 1.0f) ||
        content->pivot() != glm::vec2(0.5f, 1.0f)) {
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
    }
    // The anchors must already meet at the top edge, or the size delta would add to the parent's
    // height instead of being the height itself.
    if (content->sizeDelta() != glm::vec2(0.0f, height)) content->SetSizeDelta({0.0f, height});

    const float offset = std::max(0.0f, content->anchoredPosition().y);  // how far the list is scrolled down
    const float viewHeight = view->rect().height;
    // With rows 50 high, offset 120 and a view of 200, first is 2 and last is ceil(6.4) - 1 = 6. A
    // row that merely touches the lower edge is left out.
    int first = static_cast<int>(std::floor(offset / cellHeight));
    int last = static_cast<int>(std::ceil((offset + viewHeight) / cellHeight)) - 1;
    first = std::clamp(first, 0, std::max(0, _count - 1));
    // An empty list gives last = -1, so all cells are released and the fill loop does not run.
    last = std::min(last, _count - 1);
    if (!refill && first == _first && last == _last) return;
    // Recorded before the rows are filled, so a missing factory is reported per reload or change
    // of range, not on every frame.
    _first = first;
    _last = last;

    for (const auto& ref : _cells) {
        RecyclingListCell* cell = ref.Get();
        if (refill || cell->_index < first || cell->_index > last) {
            cell->_index = -1;
            cell->gameObject()->SetActive(false);
        }
    }
    if (!source) return;
    for (int i = first; i <= last; ++i) {
        if (CellForIndex(i)) continue;
        RecyclingListCell* cell = TakeCell(content);
        if (!cell) return;
        cell->_index = i;
        auto* rt = dynamic_cast<RectTransform*>(cell->transform());
        if (rt) {
            rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rt->SetPivot({0.5f, 1.0f});
            rt->SetSizeDelta({0.0f, cellHeight});
            // Rows hang down from the content's top: row 3 at height 50 sits at -150.
            rt->SetAnchoredPosition({0.0f, -cellHeight * static_cast<float>(i)});
        }
        cell->gameObject()->SetActive(true);
        // The source fills the cell last, when its index and place are set and its object is
        // active.
        source->SetCell(*cell, i);
    }
}

// The cell factory and the data source are not registered here, so code has to supply them.
void RecyclingListView::RegisterType(TypeRegistry& registry) {
    registry.Class<RecyclingListView>("Engine.RecyclingListView")
        .AddableComponent()
        .Field("scrollRect", &RecyclingListView::scrollRect)
        .Field("cellHeight", &RecyclingListView::cellHeight);
}

}  // namespace Engine
