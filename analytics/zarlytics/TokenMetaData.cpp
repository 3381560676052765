/*
 * Applies the token expiry check to the current UTC time, in whole seconds.
 */
#include "analytics/zarlytics/TokenMetaData.h"

#include "engine/core/Time.h"

namespace Zarvex::Zarlytics {

bool TokenMetaData::NeedsRefresh() const {
    return NeedsRefresh(Engine::Time::UtcNowUnixMilliseconds() / 1000);
}

}  // namespace Zarvex::Zarlytics
