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
class LongSerialization : public NumericsSerialization<std::int64_t> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::int64_t defaultMin() const override { return std::numeric_limits<std::int64_t>::lowest(); }
    std::int64_t defaultMax() const override { return std::numeric_limits<std::int64_t>::max(); }
    void ChangeShifter(std::int64_t step) override {
        std::int64_t current{};
        if (!ReadCurrent(current)) return;
        SetValue(
            static_cast<std::int64_t>(static_cast<std::uint64_t>(current) + static_cast<std::uint64_t>(step)),
            true);
    }
};

}  // namespace Zarvex::IngameEditor
