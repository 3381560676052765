#include "meta/misc/FeedbackHapticHandler.h"

namespace Zarvex {

bool FeedbackHapticHandler::canHaptic = true;

}  // namespace Zarvex
