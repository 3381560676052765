#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace Engine {
class GridLayoutGroup;
}

namespace Zarvex::Tools {

struct AdjustgridlayoutcellsizeVersion {
    static constexpr const char* Version = "1.0.0";
};

// Resizes the cells of the grid on its object so the rows and columns fill the rectangle,
// keeping the cells' aspect ratio. Once enabled in the running game it refits at every late
// frame step, following any change of the rectangle.
class AdjustGridLayoutCellSize : public Engine::Component {
public:
    bool adjustBothAxis = true;
    bool shouldUpdate = false;
    int maxConstraintCount = 0;
    Engine::Rect layoutRect;

    void UpdateCellSize();
    // Fits the cells now and rebuilds the grid's layout.
    void Refit();

    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::GridLayoutGroup* Grid();
    Engine::Ref<Engine::GridLayoutGroup> _gridlayout;
};

}  // namespace Zarvex::Tools
