#pragma once
#include "engine/core/Component.h"

namespace Engine {

// A row of a recycling list; a list's cell type derives from it. Its index is the item it
// shows, -1 while it waits in the pool.
class RecyclingListCell : public Component {
public:
    int index() const { return _index; }

private:
    friend class RecyclingListView;
    int _index = -1;
};

}  // namespace Engine
