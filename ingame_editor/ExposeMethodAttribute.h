#pragma once
#include <memory>

#include "engine/reflection/Attribute.h"
#include "ingame_editor/ParentExposeAttribute.h"

namespace Zarvex::IngameEditor {

// The marker "ExposeMethod" on a method that staff may invoke.
class ExposeMethodAttribute : public ParentExposeAttribute {
public:
    static constexpr const char* MarkerName = "ExposeMethod";

    static std::shared_ptr<ExposeMethodAttribute> FromMarker(const Engine::Attribute& marker) {
        auto attribute = std::make_shared<ExposeMethodAttribute>();
        attribute->ReadOptions(marker);
        return attribute;
    }
};

}  // namespace Zarvex::IngameEditor
