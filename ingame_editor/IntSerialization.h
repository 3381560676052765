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
class IntSerialization : public NumericsSerialization<std::int32_t> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::int32_t defaultMin() const override { return std::numeric_limits<std::int32_t>::lowest(); }
    std::int32_t defaultMax() const override { return std::numeric_limits<std::int32_t>::max(); }
    void ChangeShifter(std::int32_t step) override {
        std::int32_t current{};
        if (!ReadCurrent(current)) return;
        SetValue(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(current) + static_cast<std::uint32_t>(step)),
            true);
    }
};

}  // namespace Zarvex::IngameEditor
