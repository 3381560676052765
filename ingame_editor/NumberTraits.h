#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Decimal.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"
#include "foundation/extensions/StringExtensions.h"

namespace Zarvex::IngameEditor {

// Text and float conversions of the numeric widgets' number types.
template <class T>
struct NumberTraits {
    static std::string TypeName() { return Engine::ValueTraits<T>::TypeName(Engine::TypeRegistry::Main()); }

    // Saturating read: a number beyond T's range gives T's lowest value when the text starts
    // with "-", else its highest. False for text that is no number of T.
    static bool TryParse(std::string_view text, T& out) {
        if constexpr (std::is_same_v<T, Engine::Decimal>) {
            switch (Engine::Decimal::Parse(text, out)) {
                case Engine::Decimal::ParseStatus::Ok:
                    return true;
                case Engine::Decimal::ParseStatus::Overflow:
                    out = !text.empty() && text.front() == '-' ? Engine::Decimal::MinValue()
                                                               : Engine::Decimal::MaxValue();
                    return true;
                default:
                    out = T{};
                    return false;
            }
        } else {
            return Extensions::StringExtensions::TryParse<T>(text, out);
        }
    }

    // A float's text without an exponent, so whole numbers read back into integer types.
    static std::string FixedText(float value) {
        char buffer[64];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return std::string(buffer, r.ptr);
    }

    static std::string ToText(T value) {
        if constexpr (std::is_same_v<T, Engine::Decimal>) {
            return value.ToString();
        } else {
            char buffer[64];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, r.ptr);
        }
    }

    static float ToFloat(T value) {
        if constexpr (std::is_same_v<T, Engine::Decimal>) {
            return static_cast<float>(value.ToDouble());
        } else if constexpr (std::is_same_v<T, double>) {
            // Beyond the float range a double compares as an infinity.
            if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
            if (value < std::numeric_limits<float>::lowest()) return -std::numeric_limits<float>::infinity();
            return static_cast<float>(value);
        } else {
            return static_cast<float>(value);
        }
    }

    // The number nearest to a limit, saturated at T's range (integers round half to even).
    static T FromFloat(float limit) {
        if constexpr (std::is_same_v<T, Engine::Decimal>) {
            return Engine::Decimal::FromDouble(limit);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(limit);
        } else {
            if (std::isnan(limit)) return T{};
            double rounded = std::nearbyint(static_cast<double>(limit));
            if (rounded <= static_cast<double>(std::numeric_limits<T>::lowest()))
                return std::numeric_limits<T>::lowest();
            if (rounded >= static_cast<double>(std::numeric_limits<T>::max()))
                return std::numeric_limits<T>::max();
            return static_cast<T>(rounded);
        }
    }
};

}  // namespace Zarvex::IngameEditor
