/*
 * Supplies the double type's full range as default limits and applies a shifter step when the
 * current value can be read.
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
class DoubleSerialization : public NumericsSerialization<double> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Uses lowest because min is the smallest positive normal double, about 2.2e-308, and would
    // shut out zero and negatives.
    double defaultMin() const override { return std::numeric_limits<double>::lowest(); }
    double defaultMax() const override { return std::numeric_limits<double>::max(); }
    bool WholeNumbers() const override { return false; }
    void ChangeShifter(double step) override {
        double current{};
        if (ReadCurrent(current)) SetValue(current + step, true);
    }
};

}  // namespace Zarvex::IngameEditor
