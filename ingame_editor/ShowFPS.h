#pragma once

namespace Zarvex::IngameEditor {

// The frames-per-second option (registered as "InGameEditor+ShowFPS").
struct ShowFPS {
    bool enabled = true;
};

}  // namespace Zarvex::IngameEditor
