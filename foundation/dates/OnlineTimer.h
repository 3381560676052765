#pragma once
#include "foundation/dates/AGenericTimer.h"
#include "foundation/dates/OnlineDateUtilities.h"

namespace Zarvex::Dates {

// A countdown on the online clock.
class OnlineTimer : public AGenericTimer<OnlineDateUtilities> {
public:
    using AGenericTimer<OnlineDateUtilities>::AGenericTimer;
};

}  // namespace Zarvex::Dates
