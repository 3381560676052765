#include "playerdata/segmentation/SegmentationTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "playerdata/segmentation/ABTesting.h"
#include "playerdata/segmentation/ABTestingConfig.h"
#include "playerdata/segmentation/ABTestingDataStorage.h"
#include "playerdata/segmentation/AbTestData.h"
#include "playerdata/segmentation/DataOrigin.h"
#include "playerdata/segmentation/GeoLocationData.h"
#include "playerdata/segmentation/GeoLocationService.h"
#include "playerdata/segmentation/GeoLocationSettings.h"

namespace Zarvex {

void RegisterSegmentationTypes(Engine::TypeRegistry& registry) {
    using namespace Abtesting;
    using namespace GeoLocation;
    if (registry.Of<ABTesting>()) return;

    using Config = ABTestingConfig;
    registry.Class<Config::Group>("Zarvex.Abtesting.ABTestingConfig+Group")
        .Field("groupName", &Config::Group::groupName)
        .Field("probability", &Config::Group::probability);
    registry.Class<Config::FinishedConfig>("Zarvex.Abtesting.ABTestingConfig+FinishedConfig")
        .Field("isABTestFinished", &Config::FinishedConfig::isABTestFinished)
        .Field("indexKeptGroup", &Config::FinishedConfig::indexKeptGroup)
        .Field("keepTheirGroups", &Config::FinishedConfig::keepTheirGroups);
    registry.Class<Config>("Zarvex.Abtesting.ABTestingConfig")
        .Field("ABTestName", &Config::ABTestName)
        .Field("groups", &Config::groups)
        .Field("forceGroupToOldUser", &Config::forceGroupToOldUser)
        .Field("indexOldUserGroup", &Config::indexOldUserGroup)
        .Field("finishedConfig", &Config::finishedConfig);
    registry.Class<AbTestData>("Zarvex.Abtesting.AbTestData")
        .Field("testName", &AbTestData::testName)
        .Field("groupName", &AbTestData::groupName)
        .Field("isTestFinished", &AbTestData::isTestFinished);
    registry.Class<ABTestingDataStorage>("Zarvex.Abtesting.ABTestingDataStorage")
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
    auto abTesting = registry.Class<ABTesting>("Zarvex.Abtesting.ABTesting")
                         .Component()
                         .Implements<Services::IService>()
                         .Implements<Services::IServiceWithDependencies>()
                         .Field("abTestingConfigs", &ABTesting::abTestingConfigs);
    SetComponentFactory<ABTesting>(abTesting.Type());

    registry.Enum<DataOrigin>("Zarvex.GeoLocation.DataOrigin", {{"NONE", 0},
                                                                {"DEFAULT_VALUES", 1},
                                                                {"TEMPORARY_CACHE", 2},
                                                                {"EXPIRED_CACHE", 3},
                                                                {"INTERNET", 4},
                                                                {"INTERNET_RETRY", 5}});
    using Data = GeoLocationData;
    registry.Class<Data>("Zarvex.GeoLocation.GeoLocationData")
        .Field("geoplugin_request", &Data::geoplugin_request)
        .Field("geoplugin_status", &Data::geoplugin_status)
        .Field("geoplugin_delay", &Data::geoplugin_delay)
        .Field("geoplugin_credit", &Data::geoplugin_credit)
        .Field("geoplugin_city", &Data::geoplugin_city)
        .Field("geoplugin_region", &Data::geoplugin_region)
        .Field("geoplugin_regionCode", &Data::geoplugin_regionCode)
        .Field("geoplugin_regionName", &Data::geoplugin_regionName)
        .Field("geoplugin_areaCode", &Data::geoplugin_areaCode)
        .Field("geoplugin_dmaCode", &Data::geoplugin_dmaCode)
        .Field("geoplugin_countryCode", &Data::geoplugin_countryCode)
        .Field("geoplugin_countryName", &Data::geoplugin_countryName)
        .Field("geoplugin_inEU", &Data::geoplugin_inEU)
        .Field("geoplugin_euVATrate", &Data::geoplugin_euVATrate)
        .Field("geoplugin_continentCode", &Data::geoplugin_continentCode)
        .Field("geoplugin_continentName", &Data::geoplugin_continentName)
        .Field("geoplugin_latitude", &Data::geoplugin_latitude)
        .Field("geoplugin_longitude", &Data::geoplugin_longitude)
        .Field("geoplugin_locationAccuracyRadius", &Data::geoplugin_locationAccuracyRadius)
        .Field("geoplugin_timezone", &Data::geoplugin_timezone)
        .Field("geoplugin_currencyCode", &Data::geoplugin_currencyCode)
        .Field("geoplugin_currencySymbol", &Data::geoplugin_currencySymbol)
        .Field("geoplugin_currencySymbol_UTF8", &Data::geoplugin_currencySymbol_UTF8)
        .Field("geoplugin_currencyConverter", &Data::geoplugin_currencyConverter);
    registry.Class<GeoLocationSettings>("Zarvex.GeoLocation.GeoLocationSettings")
        .Field("ipAddressUrl", &GeoLocationSettings::ipAddressUrl)
        .Field("locationServiceUrl", &GeoLocationSettings::locationServiceUrl);
    registry.Class<GeoLocationService>("Zarvex.GeoLocation.GeoLocationService")
        .Implements<Services::IService>()
        .Implements<Services::IServiceAsync>()
        .Implements<Services::IServiceAwaited>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex
