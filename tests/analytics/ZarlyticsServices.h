#pragma once
#include <string>
#include <vector>

namespace Tests {

// The registry of a start with the maker's analytics client as the one analytics destination:
// the client's collaborators, in start-up order.
inline std::vector<std::string> ZarlyticsServices() {
    return {"Zarvex.Logging.ZarLogger",
            "Zarvex.Executor.MainThreadExecutor",
            "Zarvex.Time.GameTimer",
            "Zarvex.ApplicationId.ApplicationIdService",
            "Zarvex.Sharing.SharedData",
            "Zarvex.DataCacheNS.DataCacheLocal",
            "Zarvex.Identity.IdentityManager",
            "Zarvex.GDPR.ConsentStorage",
            "Zarvex.IDFA.IdfaManager",
            "Zarvex.Login.ZarLogin",
            "Zarvex.DataCacheNS.DataCache",
            "Zarvex.Identity.UserId",
            "Zarvex.Analytics.AnalyticsCenter",
            "Zarvex.Analytics.SessionUtilities",
            "Zarvex.Abtesting.ABTestingDataStorage",
            "Zarvex.GeoLocation.GeoLocationService"};
}

}  // namespace Tests
