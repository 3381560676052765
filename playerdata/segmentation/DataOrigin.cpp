#include "playerdata/segmentation/DataOrigin.h"

namespace Zarvex::GeoLocation {

std::string_view ToString(DataOrigin origin) {
    switch (origin) {
        case DataOrigin::NONE:
            return "NONE";
        case DataOrigin::DEFAULT_VALUES:
            return "DEFAULT_VALUES";
        case DataOrigin::TEMPORARY_CACHE:
            return "TEMPORARY_CACHE";
        case DataOrigin::EXPIRED_CACHE:
            return "EXPIRED_CACHE";
        case DataOrigin::INTERNET:
            return "INTERNET";
        case DataOrigin::INTERNET_RETRY:
            return "INTERNET_RETRY";
    }
    return "UNKNOWN";
}

}  // namespace Zarvex::GeoLocation
