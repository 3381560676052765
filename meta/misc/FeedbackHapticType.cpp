/*
 * Gives the text for a haptic kind, as used in the handler's log lines.
 */
#include "meta/misc/FeedbackHapticType.h"

namespace Zarvex {

std::string FeedbackHapticTypeName(FeedbackHapticType kind) {
    switch (kind) {
        case FeedbackHapticType::SelectionChange:
            return "SelectionChange";
        case FeedbackHapticType::ImpactLight:
            return "ImpactLight";
        case FeedbackHapticType::ImpactMedium:
            return "ImpactMedium";
        case FeedbackHapticType::ImpactHeavy:
            return "ImpactHeavy";
        case FeedbackHapticType::Success:
            return "Success";
        case FeedbackHapticType::Warning:
            return "Warning";
        case FeedbackHapticType::Failure:
            return "Failure";
        case FeedbackHapticType::None:
            return "None";
    }
    // Without a default case, compilers can warn about a kind missing above. A value cast from
    // outside the enumeration lands here, so 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(kind));
}

}  // namespace Zarvex
