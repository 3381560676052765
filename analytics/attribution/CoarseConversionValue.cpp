/*
 * Turns a coarse grade into text; the switch has no default, so a value cast from 0 reaches the
 * last line and gives "0".
 */
#include "analytics/attribution/CoarseConversionValue.h"

namespace Zarvex::Attribution {

std::string ToString(CoarseConversionValue coarse) {
    switch (coarse) {
        case CoarseConversionValue::Low:
            return "Low";
        case CoarseConversionValue::Medium:
            return "Medium";
        case CoarseConversionValue::High:
            return "High";
    }
    return std::to_string(static_cast<std::int32_t>(coarse));
}

}  // namespace Zarvex::Attribution
