#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class TypeRegistry;
class IRecyclingListDataSource;
class RecyclingListCell;
class RectTransform;
class ScrollRect;

// A vertical list of many items over a scroll view that keeps only the cells that can be seen
// (plus one): as the content scrolls, cells that leave the view are handed to the items that
// enter it, and the data source fills them. Rows are cellHeight tall, item 0 at the top.
// The content's height follows the item count.
class RecyclingListView : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // Makes one cell (its object, rect transform and cell component) under `parent`.
    using CellFactory = std::function<RecyclingListCell*(RectTransform* parent)>;

    Ref<ScrollRect> scrollRect;  // null: the one on this object
    float cellHeight = 100.0f;
    CellFactory cellFactory;

    // Sets the source and loads it. A source that is also a component is held weakly; any
    // other must outlive the list (or be replaced first).
    void Initialize(IRecyclingListDataSource* dataSource);
    void SetDataSource(IRecyclingListDataSource* dataSource);
    // Asks the item count again and fills every visible cell again.
    void ReloadData();
    // The cell showing an item, null when the item is out of view.
    RecyclingListCell* CellForIndex(int index) const;
    int itemCount() const { return _count; }
    // Every cell made so far, shown or pooled.
    int cellCount() const { return static_cast<int>(_cells.size()); }

    void LateUpdate() override;

private:
    IRecyclingListDataSource* Source() const;
    ScrollRect* Scroll() const;
    void Refresh(bool refill);
    RecyclingListCell* TakeCell(RectTransform* content);

    IRecyclingListDataSource* _source = nullptr;
    Ref<Component> _sourceComponent;
    bool _sourceIsComponent = false;
    int _count = 0;
    int _first = 0, _last = -1;
    std::vector<Ref<RecyclingListCell>> _cells;
};

}  // namespace Engine
