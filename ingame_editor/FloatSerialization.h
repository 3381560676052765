/*
 * Edits a float with the numeric widget, allowing fractions and, by default, the type's whole
 * finite range.
 */
#pragma once
#include <cstdint>
#include <exception>
#include <limits>

#include "ingame_editor/NumericsSerialization.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// A floating sum; the slider moves freely.
class FloatSerialization : public NumericsSerialization<float> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // lowest() is the most negative float; min() would be the smallest positive normal one.
    float defaultMin() const override { return std::numeric_limits<float>::lowest(); }
    float defaultMax() const override { return std::numeric_limits<float>::max(); }
    bool WholeNumbers() const override { return false; }
    void ChangeShifter(float step) override {
        // No step is taken while the current value cannot be read.
        float current{};
        if (ReadCurrent(current)) SetValue(current + step, true);
    }
};

}  // namespace Zarvex::IngameEditor
