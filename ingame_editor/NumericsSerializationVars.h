#pragma once
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// The parts and limits of a numeric widget, shared by the widget and its bridge.
struct NumericsSerializationVars {
    Engine::Ref<Engine::InputField> inputField;
    Engine::Ref<Engine::Slider> slider;  // none: no slider and no step buttons
    std::vector<Engine::Ref<Engine::GameObject>> sliderContent;
    bool useMin = false;
    bool useMax = false;
    bool useSlider = false;
    int minusValue = -1;
    int plusValue = 1;
    float min = std::numeric_limits<float>::lowest();
    float max = std::numeric_limits<float>::max();
    bool useShifter = false;
    float shifterValue = 1.0f;
    std::vector<Engine::Ref<Engine::GameObject>> shifterContent;
    Engine::Ref<Engine::Button> shifterPlusButton;
    Engine::Ref<Engine::Button> shifterMinusButton;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::IngameEditor
