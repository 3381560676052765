#pragma once
#include "foundation/dates/Result.h"
#include "foundation/dates/TimeSpan.h"

namespace Zarvex::Dates {

struct OnlineTimeResult {
    Result resultCode = Result::FAILED;
    // Server time minus device time; meaningful on SUCCESS.
    TimeSpan timespan;
};

}  // namespace Zarvex::Dates
