/*
 * Supplies the 64-bit unsigned limits and the two step operations of the numeric widget. A step is
 * a read, one addition or subtraction and a SetValue call, and it ends early without a change if
 * ReadCurrent returns false.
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

// The sum wraps around at the type's width (taken in unsigned arithmetic, so it is defined).
class UlongSerialization : public NumericsSerialization<std::uint64_t> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::uint64_t defaultMin() const override { return std::numeric_limits<std::uint64_t>::lowest(); }
    std::uint64_t defaultMax() const override { return std::numeric_limits<std::uint64_t>::max(); }
    void ChangeShifter(std::uint64_t step) override {
        std::uint64_t current{};
        // At the maximum, 18446744073709551615, a step of 1 passes 0 on.
        if (ReadCurrent(current)) SetValue(static_cast<std::uint64_t>(current + step), true);
    }

protected:
    void SubtractShifter(std::uint64_t step) override {
        std::uint64_t current{};
        if (ReadCurrent(current)) SetValue(static_cast<std::uint64_t>(current - step), true);
    }
};

}  // namespace Zarvex::IngameEditor
