#pragma once
#include "foundation/dates/AGenericDateUtilities.h"
#include "foundation/dates/DeviceTimeController.h"

namespace Zarvex::Dates {

// The date facade over the device clock.
class DateUtilities : public AGenericDateUtilities<DeviceTimeController> {
public:
    // The load-time hook (the engine calls it once after the first scene has loaded): the
    // install date is read or set once the registry has started every service, at once when it
    // already has.
    static void TriggerSetInstallDate();
    // Also forgets the legacy converter's store.
    static void Reset();
};

}  // namespace Zarvex::Dates
