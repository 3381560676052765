#pragma once
#include "foundation/dates/AGenericDateUtilities.h"
#include "foundation/dates/OnlineTimeController.h"

namespace Zarvex::Dates {

// The date facade over the online clock (the device's system clock corrected by a measured offset).
class OnlineDateUtilities : public AGenericDateUtilities<OnlineTimeController> {
public:
    // Whether the clock rests on a successful measurement (creates the clock when needed).
    static bool HasOnlineTime() { return Instance().HasOnlineTime(); }
    // Creates the clock, which then follows the online clock service's events.
    static void InitIfNeeded() { Instance(); }
    // Freezes the clock as a focus loss does.
    static void ManualSetInBackground() { Instance().SetInBackground(); }
};

}  // namespace Zarvex::Dates
