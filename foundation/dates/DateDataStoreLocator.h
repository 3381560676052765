#pragma once
#include <functional>

#include "foundation/dates/IDateDataStore.h"

namespace Zarvex::Dates {

// Where the date package finds the local store. The local typed store points it at itself
// (DataCacheLocalDateStore::Install); until then there is none, and no install date is known.
// Tests may point it elsewhere. Main thread.
class DateDataStoreLocator {
public:
    using Locator = std::function<IDateDataStore*()>;

    // The store, or null when there is none yet.
    static IDateDataStore* Find();
    // Null restores the default.
    static void SetLocator(Locator locator);
};

}  // namespace Zarvex::Dates
