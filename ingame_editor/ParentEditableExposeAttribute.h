#pragma once
#include <limits>

#include "ingame_editor/ParentExposeAttribute.h"

namespace Zarvex::IngameEditor {

// The options of markers on values: editing and the numeric widgets' limits and steps.
class ParentEditableExposeAttribute : public ParentExposeAttribute {
public:
    bool ReadOnly = false;
    bool Slider = false;
    float Min = std::numeric_limits<float>::lowest();
    float Max = std::numeric_limits<float>::max();
    bool Shifter = false;
    float ShifterValue = 1.0f;

protected:
    void ReadOptions(const Engine::Attribute& marker) override;
};

}  // namespace Zarvex::IngameEditor
