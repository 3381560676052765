#pragma once
#include "foundation/dates/DateUtilities.h"
#include "foundation/dates/AGenericTimer.h"

namespace Zarvex::Dates {

// A countdown on the device clock.
class Timer : public AGenericTimer<DateUtilities> {
public:
    using AGenericTimer<DateUtilities>::AGenericTimer;
};

}  // namespace Zarvex::Dates
