#pragma once
#include <cstdint>
#include <string>

namespace Zarvex {

// The named kinds of haptic feedback.
enum class FeedbackHapticType : std::int32_t {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    None = 7
};

// The kind's name as written in log lines; the number for a value outside the enumeration.
std::string FeedbackHapticTypeName(FeedbackHapticType kind);

}  // namespace Zarvex
