#pragma once
#include <memory>

#include "engine/reflection/Attribute.h"
#include "ingame_editor/ParentEditableExposeAttribute.h"

namespace Zarvex::IngameEditor {

// The marker "ExposeField" on a field that staff may see and edit.
class ExposeFieldAttribute : public ParentEditableExposeAttribute {
public:
    static constexpr const char* MarkerName = "ExposeField";

    // The options of a registry marker of this kind.
    static std::shared_ptr<ExposeFieldAttribute> FromMarker(const Engine::Attribute& marker) {
        auto attribute = std::make_shared<ExposeFieldAttribute>();
        attribute->ReadOptions(marker);
        return attribute;
    }
};

}  // namespace Zarvex::IngameEditor
