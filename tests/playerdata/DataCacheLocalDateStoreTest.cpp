/*
 * Shows that a date store working straight on the preferences and one going through DataCacheLocal
 * can read each other's data. The date facade runs twice over one store, first with the direct
 * store and then with the cached one. Each pass sets the locator, triggers the install date and
 * raises the services event before reading the date.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/PreferenceStore.h"
#include "foundation/dates/DateUtilities.h"
#include "playerdata/store/DataCacheLocalDateStore.h"
#include "tests/engine/TempFolder.h"
#include "tests/foundation/DatesFixture.h"
#include "tests/foundation/PreferenceDateDataStore.h"

using namespace Zarvex::Dates;
using Zarvex::DataCacheNS::DataCacheLocal;
using Zarvex::DataCacheNS::DataCacheLocalDateStore;

namespace {

class DataCacheLocalDateStoreTest : public DatesTest::DatesFixture {};

// The install date written straight on the preference store reads back through the local typed
// store, and the other way round: both keep the same stored forms.
TEST_F(DataCacheLocalDateStoreTest, InstallDateKeepsItsFormAcrossBothStores) {
    TempFolder folder;
    auto opened = Engine::PreferenceStore::Open(folder.Path());
    ASSERT_TRUE(opened.Store);
    opened.Store->SetString("CommonZarlyticsData", "{\"value\":{\"installDate\":\"2019_05_11\"}}");

    auto direct = std::make_unique<DatesTest::PreferenceDateDataStore>(*opened.Store);
    // The locator captures by reference, so the store it returns must stay alive while the facade
    // may ask for it.
    DateDataStoreLocator::SetLocator([&] { return direct.get(); });
    DateUtilities::TriggerSetInstallDate();
    Zarvex::Services::ServicesManagerEvents::RaiseOnServicesInitialized();
    DateTime first;
    ASSERT_TRUE(DateUtilities::TryGetInstallDateTimeUtc(first));

    ResetFacades();
    DataCacheLocal cache(opened.Store.get());
    DataCacheLocalDateStore throughCache(cache);
    // The first pass left this flag in the store. The default is false, so a flag the cache could
    // not read would fail here.
    EXPECT_TRUE(throughCache.GetBool("DateDataCacheConversionDoneKey", false));
    DateDataStoreLocator::SetLocator([&] { return &throughCache; });
    DateUtilities::TriggerSetInstallDate();
    Zarvex::Services::ServicesManagerEvents::RaiseOnServicesInitialized();
    DateTime second;
    ASSERT_TRUE(DateUtilities::TryGetInstallDateTimeUtc(second));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second.Year(), 2019);
    // The date is kept as a file time in a long. The default 0 cannot match a date in 2019, so a
    // missing entry is caught.
    EXPECT_EQ(cache.GetLong("DateUtilitiesInstallDate", 0), first.ToFileTimeUtc());
}

}  // namespace
