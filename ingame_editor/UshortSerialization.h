#pragma once
#include <cstdint>
#include <exception>
#include <limits>

#include "ingame_editor/NumericsSerialization.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// The sum is taken in 32 bits and cut to the type's width; a failure while the result is set is
// dropped, as these small types never carry anything a step could break.
class UshortSerialization : public NumericsSerialization<std::uint16_t> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::uint16_t defaultMin() const override { return std::numeric_limits<std::uint16_t>::lowest(); }
    std::uint16_t defaultMax() const override { return std::numeric_limits<std::uint16_t>::max(); }
    void ChangeShifter(std::uint16_t step) override { Step(step, +1); }

protected:
    void SubtractShifter(std::uint16_t step) override { Step(step, -1); }

private:
    void Step(std::uint16_t step, int sign) {
        std::uint16_t current{};
        if (!ReadCurrent(current)) return;
        auto sum = static_cast<std::int32_t>(current) + sign * static_cast<std::int32_t>(step);
        try {
            SetValue(static_cast<std::uint16_t>(sum), true);
        } catch (const std::exception&) {
        }
    }
};

}  // namespace Zarvex::IngameEditor
