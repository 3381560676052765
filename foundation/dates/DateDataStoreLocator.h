#pragma once
#include <functional>

#include "foundation/dates/IDateDataStore.h"

namespace Zarvex::Dates {

// Where the date package finds the local store. By default the running preference store
// (Engine::PreferenceStore::Instance()) in the local typed store's forms; the program or a test
// may point it elsewhere. Main thread.
class DateDataStoreLocator {
public:
    using Locator = std::function<IDateDataStore*()>;

    // The store, or null when there is none yet.
    static IDateDataStore* Find();
    // Null restores the default.
    static void SetLocator(Locator locator);
};

}  // namespace Zarvex::Dates
