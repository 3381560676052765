#pragma once
#include <functional>

#include "foundation/batching/IBatchDataStore.h"

namespace Zarvex::Batching {

// Where a batcher made without a store finds one. The local store installs itself at start;
// until then there is none. Main thread.
class BatchDataStoreLocator {
public:
    using Locator = std::function<IBatchDataStore*()>;

    // The store, or null when there is none.
    static IBatchDataStore* Find();
    // Null: none again.
    static void SetLocator(Locator locator);
};

}  // namespace Zarvex::Batching
