#pragma once
#include "foundation/batching/IBatchDataStore.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::DataCacheNS {

// The batchers' id lists and batches through the local typed store. The texts are kept in the
// store's memory cache as its typed objects were, so the cache and its size hint stay as they
// were when the batcher wrote objects.
class DataCacheLocalBatchStore : public Batching::IBatchDataStore {
public:
    explicit DataCacheLocalBatchStore(DataCacheLocal& store) : _store(&store) {}

    // Points batchers made without a store at the registry's DataCacheLocal (looked up with the
    // initialised check when a batcher is made); none while there is no registry or no such service.
    static void Install();

    bool HasDataKey(std::string_view key) override { return _store->HasDataKey(key); }
    std::optional<std::string> GetText(std::string_view key) override;
    void SetText(std::string_view key, std::string_view text) override;
    void DeleteKey(std::string_view key) override { _store->DeleteKey(key); }
    void ReportUnreadable(std::string_view key, std::string_view error) override;

private:
    DataCacheLocal* _store;
};

}  // namespace Zarvex::DataCacheNS
