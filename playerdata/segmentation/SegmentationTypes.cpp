/*
 * Enters the A/B test and geolocation types into the reflection registry with one call, the data
 * types ahead of the component and the service.
 */
#include "playerdata/segmentation/SegmentationTypes.h"

#include "engine/reflection/TypeRegistry.h"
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
    // ABTesting stands for the whole set: once it is found, nothing more is registered.
    // Registering it alone beforehand would therefore leave the other types out.
    if (registry.Of<Abtesting::ABTesting>()) return;
    Abtesting::ABTestingConfig::RegisterType(registry);
    Abtesting::AbTestData::RegisterType(registry);
    Abtesting::ABTestingDataStorage::RegisterType(registry);
    Abtesting::ABTesting::RegisterType(registry);
    GeoLocation::RegisterDataOrigin(registry);
    GeoLocation::GeoLocationData::RegisterType(registry);
    GeoLocation::GeoLocationSettings::RegisterType(registry);
    GeoLocation::GeoLocationService::RegisterType(registry);
}

}  // namespace Zarvex
