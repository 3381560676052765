#pragma once
#include "foundation/dates/AGenericTimer.h"
#include "foundation/dates/DateUtilities.h"

namespace Zarvex::Dates {

// A countdown on the device clock.
class Timer : public AGenericTimer<DateUtilities> {
public:
    using AGenericTimer<DateUtilities>::AGenericTimer;
};

}  // namespace Zarvex::Dates
