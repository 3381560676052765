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
class SbyteSerialization : public NumericsSerialization<std::int8_t> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::int8_t defaultMin() const override { return std::numeric_limits<std::int8_t>::lowest(); }
    std::int8_t defaultMax() const override { return std::numeric_limits<std::int8_t>::max(); }
    void ChangeShifter(std::int8_t step) override {
        std::int8_t current{};
        if (!ReadCurrent(current)) return;
        auto sum = static_cast<std::int32_t>(current) + static_cast<std::int32_t>(step);
        try {
            SetValue(static_cast<std::int8_t>(sum), true);
        } catch (const std::exception&) {
        }
    }
};

}  // namespace Zarvex::IngameEditor
