/*
 * Supplies the fixture with two halves that belong together: the names of the services a launch
 * starts, and the registrations that let the registry create them by name. SetUp registers the
 * types before Launch hands over the names, so a service added to the list needs its type
 * registered here as well.
 */
#pragma once
#include <string>
#include <vector>

#include "analytics/AnalyticsStandInTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "playerdata/backend/BackendTypes.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/segmentation/SegmentationTypes.h"
#include "playerdata/store/PlayerDataStoreTypes.h"

namespace Tests {

// The registry of a start with the maker's analytics client as the one analytics destination:
// the client's collaborators, in start-up order.
inline std::vector<std::string> ZarlyticsServices() {
    // The names are matched as text at run time, so a misspelt one shows up at launch and not when
    // compiling.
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

// The types those services and their settings need.
inline void RegisterZarlyticsTypes(Engine::TypeRegistry& types) {
    // The fixture passes the main registry in each SetUp, so these registrations run again for
    // every test in the same process.
    Zarvex::RegisterFoundationTypes(types);
    Zarvex::RegisterFoundationExecutorTypes(types);
    Zarvex::RegisterPlayerDataStoreTypes(types);
    Zarvex::RegisterConsentTypes(types);
    Zarvex::RegisterBackendTypes(types);
    Zarvex::RegisterSegmentationTypes(types);
    Zarvex::RegisterAnalyticsTypes(types);
    Zarvex::RegisterAnalyticsStandInTypes(types);
}

}  // namespace Tests
