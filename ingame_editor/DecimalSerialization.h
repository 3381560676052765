/*
 * Supplies the decimal type's full range as default limits and turns a shifter step into a read, a
 * checked add and a store.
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

// An exact decimal sum; one that overflows is reported and the value stays.
class DecimalSerialization : public NumericsSerialization<Engine::Decimal> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Decimal defaultMin() const override { return Engine::Decimal::MinValue(); }
    Engine::Decimal defaultMax() const override { return Engine::Decimal::MaxValue(); }
    bool WholeNumbers() const override { return false; }
    void ChangeShifter(Engine::Decimal step) override {
        Engine::Decimal current, sum;
        // Without a readable current value there is nothing to add to, so the step is dropped.
        if (!ReadCurrent(current)) return;
        // MaxValue plus a step of 1 ends here: SetValue is not reached.
        if (!Engine::Decimal::TryAdd(current, step, sum)) {
            Engine::Debug::LogError("[InGameEditor] " + current.ToString() + " + " + step.ToString() +
                                    " overflows the decimal range; the value stays");
            return;
        }
        SetValue(sum, true);
    }
};

}  // namespace Zarvex::IngameEditor
