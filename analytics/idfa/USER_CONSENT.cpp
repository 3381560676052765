/*
 * Turns a consent value into the text that analytics receives, so a changed string here changes
 * the reported data.
 */
#include "analytics/idfa/USER_CONSENT.h"

namespace Zarvex::IDFA {

std::string ToString(USER_CONSENT consent) {
    switch (consent) {
        case USER_CONSENT::NativeError:
            return "NativeError";
        case USER_CONSENT::EngineError:
            return "EngineError";
        case USER_CONSENT::NotSubmitted:
            return "NotSubmitted";
        case USER_CONSENT::NotDetermined:
            return "NotDetermined";
        case USER_CONSENT::Restricted:
            return "Restricted";
        case USER_CONSENT::Denied:
            return "Denied";
        case USER_CONSENT::Authorized:
            return "Authorized";
    }
    // Reached by a number outside the enum, which a cast from a stored integer can produce: 7
    // comes out as "7".
    return std::to_string(static_cast<std::int32_t>(consent));
}

}  // namespace Zarvex::IDFA
