#pragma once
#include <memory>

#include "engine/reflection/Attribute.h"
#include "ingame_editor/ParentEditableExposeAttribute.h"

namespace Zarvex::IngameEditor {

// The marker "ExposeProperty" on a property that staff may see and edit.
class ExposePropertyAttribute : public ParentEditableExposeAttribute {
public:
    static constexpr const char* MarkerName = "ExposeProperty";

    // The options of a registry marker of this kind.
    static std::shared_ptr<ExposePropertyAttribute> FromMarker(const Engine::Attribute& marker) {
        auto attribute = std::make_shared<ExposePropertyAttribute>();
        attribute->ReadOptions(marker);
        return attribute;
    }
};

}  // namespace Zarvex::IngameEditor
