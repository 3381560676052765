#pragma once

namespace Engine {

class RecyclingListCell;

// What a recycling list asks of its data: how many items, and to fill a cell for one.
class IRecyclingListDataSource {
public:
    virtual ~IRecyclingListDataSource() = default;
    virtual int GetItemCount() = 0;
    virtual void SetCell(RecyclingListCell& cell, int index) = 0;
};

}  // namespace Engine
