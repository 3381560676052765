#pragma once

namespace Zarvex::IngameEditor {

// The marker "ExposeClass" on a class (registered with ClassMarker) whose marked members the
// editor lists; a subclass of a marked class counts as marked. It has no options.
class ExposeClassAttribute {
public:
    static constexpr const char* MarkerName = "ExposeClass";
};

}  // namespace Zarvex::IngameEditor
