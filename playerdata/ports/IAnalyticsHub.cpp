/*
 * Holds the one parameter pool that all senders share, built at the first call.
 */
#include "playerdata/ports/IAnalyticsHub.h"

namespace Zarvex::Ports {

Pooling::DictPool<std::string, std::any>& IAnalyticsHub::ParamDictPool() {
    static Pooling::DictPool<std::string, std::any> pool(64, 32);
    return pool;
}

}  // namespace Zarvex::Ports
