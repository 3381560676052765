/*
 * Logs that the tracking flag was not set and ignores its value.
 */
#include "ads/applovin/AdSettings.h"

#include "engine/core/Debug.h"

namespace Zarvex::Ads {

void AdSettings::SetAdvertiserTrackingEnabled(bool /*flag*/) {
    Engine::Debug::Log("[Ads] Set FAN AdvertiserTrackingEnabled Failed. No flag set up.");
}

}  // namespace Zarvex::Ads
