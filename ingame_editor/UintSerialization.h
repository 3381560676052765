/*
 * Gives the numeric widget its limits and its up and down steps for 32-bit unsigned values. Each
 * step reads the current number through ReadCurrent and hands the new one to SetValue; when the
 * read reports failure, nothing is set.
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
class UintSerialization : public NumericsSerialization<std::uint32_t> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::uint32_t defaultMin() const override { return std::numeric_limits<std::uint32_t>::lowest(); }
    std::uint32_t defaultMax() const override { return std::numeric_limits<std::uint32_t>::max(); }
    void ChangeShifter(std::uint32_t step) override {
        std::uint32_t current{};
        if (ReadCurrent(current)) SetValue(static_cast<std::uint32_t>(current + step), true);
    }

protected:
    void SubtractShifter(std::uint32_t step) override {
        std::uint32_t current{};
        // Going below zero wraps: a current value of 2 with a step of 5 passes 4294967293 on.
        if (ReadCurrent(current)) SetValue(static_cast<std::uint32_t>(current - step), true);
    }
};

}  // namespace Zarvex::IngameEditor
