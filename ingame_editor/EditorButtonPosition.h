#pragma once
#include <cstdint>

namespace Zarvex::IngameEditor {

// Where the editor's open button sits (registered as "InGameEditor+EditorButtonPosition").
enum class EditorButtonPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
};

}  // namespace Zarvex::IngameEditor
