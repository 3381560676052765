#pragma once
#include "foundation/dates/OnlineDateUtilities.h"
#include "foundation/dates/AGenericTimer.h"

namespace Zarvex::Dates {

// A countdown on the online clock.
class OnlineTimer : public AGenericTimer<OnlineDateUtilities> {
public:
    using AGenericTimer<OnlineDateUtilities>::AGenericTimer;
};

}  // namespace Zarvex::Dates
