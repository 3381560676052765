/*
 * Reads the options for editable values from a marker, after the base class has read the shared
 * ones. One generic lambda serves both bools and floats: a missing option leaves the member
 * untouched, a value of the wrong JSON type logs a warning and does the same, and a number is
 * fitted into the float range.
 */
#include "ingame_editor/ParentEditableExposeAttribute.h"

#include <limits>

#include "engine/core/Debug.h"

namespace Zarvex::IngameEditor {

void ParentEditableExposeAttribute::ReadOptions(const Engine::Attribute& marker) {
    ParentExposeAttribute::ReadOptions(marker);
    auto read = [&](const char* option, auto& target) {
        if (!marker.HasArg(option)) return;
        using T = std::decay_t<decltype(target)>;
        const auto& value = marker.Args.at(option);
        bool fits = std::is_same_v<T, bool> ? value.is_boolean() : value.is_number();
        if (!fits) {
            Engine::Debug::LogWarning("[InGameEditor] Option '" + std::string(option) + "' of [" +
                                      marker.TypeName + "] has the wrong type and keeps its default");
            return;
        }
        if constexpr (std::is_same_v<T, float>) {
            // Limits beyond the float range mean "no limit" on that side.
            double number = value.template get<double>();
            // Compared as double, because casting an out-of-range double to float is undefined:
            // 1e300 becomes the float maximum and -1e300 the lowest float.
            if (number > std::numeric_limits<float>::max())
                target = std::numeric_limits<float>::max();
            else if (number < std::numeric_limits<float>::lowest())
                target = std::numeric_limits<float>::lowest();
            else
                target = static_cast<float>(number);
        } else {
            target = value.template get<bool>();
        }
    };
    read("ReadOnly", ReadOnly);
    read("Slider", Slider);
    read("Min", Min);
    read("Max", Max);
    read("Shifter", Shifter);
    read("ShifterValue", ShifterValue);
}

}  // namespace Zarvex::IngameEditor
