/*
 * Keeps a batcher's text in two places through one store: the memory cache, which answers reads
 * first, and the stored copy, which fills the cache on a miss. Cached texts carry a file-private
 * type tag, which GetText checks before it trusts an entry. Install registers a locator that looks
 * the store up at every call and reuses one adapter for as long as the registry returns the same
 * store.
 */
#include "playerdata/store/DataCacheLocalBatchStore.h"

#include <memory>

#include "foundation/batching/BatchDataStoreLocator.h"
#include "foundation/services/ServicesManager.h"

namespace Zarvex::DataCacheNS {

namespace {
// The memory cache's type tag of a batcher's text.
struct BatchText {};
}  // namespace

std::optional<std::string> DataCacheLocalBatchStore::GetText(std::string_view key) {
    DataCacheState* state = _store->State();
    if (!state) return std::nullopt;
    auto found = state->cache.find(key);
    // The cast below is unchecked, so the tag must match first. An entry cached under this key
    // with another type is passed over and the stored text is read instead.
    if (found != state->cache.end() && found->second.type == std::type_index(typeid(BatchText)) &&
        found->second.object)
        return *std::static_pointer_cast<std::string>(found->second.object);
    std::optional<std::string> text = _store->StoredText(key);
    // An empty text is returned but not cached, so the next read of that key asks the store again.
    if (text && !text->empty())
        _store->CacheObject(key, std::make_shared<std::string>(*text), typeid(BatchText));
    return text;
}

void DataCacheLocalBatchStore::SetText(std::string_view key, std::string_view text) {
    _store->CacheObject(key, std::make_shared<std::string>(text), typeid(BatchText));
    _store->WriteText(key, text);
    _store->AddCacheKey(key);
}

void DataCacheLocalBatchStore::ReportUnreadable(std::string_view key, std::string_view error) {
    _store->LogError("Stored value of \"" + std::string(key) +
                     "\" cannot be read, using the default: " + std::string(error));
}

void DataCacheLocalBatchStore::Install() {
    Batching::BatchDataStoreLocator::SetLocator([]() -> Batching::IBatchDataStore* {
        static DataCacheLocal* wrapped = nullptr;
        static std::unique_ptr<DataCacheLocalBatchStore> adapter;
        auto* registry = Services::ServicesManager::Instance();
        DataCacheLocal* store = registry ? registry->GetService<DataCacheLocal>() : nullptr;
        if (!store) return nullptr;
        // The adapter keeps a raw pointer to its store, so a different store needs a new adapter.
        // Replacing it destroys the previous one, and pointers handed out earlier end with it.
        if (store != wrapped) {
            adapter = std::make_unique<DataCacheLocalBatchStore>(*store);
            wrapped = store;
        }
        return adapter.get();
    });
}

}  // namespace Zarvex::DataCacheNS
