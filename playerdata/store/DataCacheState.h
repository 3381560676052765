#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
class PreferenceStore;
}

namespace Zarvex::DataCacheNS {

// What every store service over one preference store shares: the memory cache and the key
// registry. Two services that kept their own copies would each write their own registry at
// focus loss and drop the other's keys from "DataCache_Keys".
class DataCacheState {
public:
    // One entry of the memory cache: a 64-bit integer or a shared object of a known type.
    struct CachedValue {
        bool isLong = false;
        std::int64_t longValue = 0;
        std::shared_ptr<void> object;
        std::type_index type = typeid(void);
    };

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    using Cache = std::unordered_map<std::string, CachedValue, KeyHash, std::equal_to<>>;

    // The state of this store, made on first use and kept while a service holds it. Also
    // commits the store's pending writes at the end of every frame while it lives.
    static std::shared_ptr<DataCacheState> For(Engine::PreferenceStore& store);

    explicit DataCacheState(Engine::PreferenceStore& store);
    DataCacheState(const DataCacheState&) = delete;
    DataCacheState& operator=(const DataCacheState&) = delete;

    Engine::PreferenceStore& Store() const { return *_store; }

    Cache cache;
    // The key registry in first-write order, with a set beside it for lookups.
    std::shared_ptr<std::vector<std::string>> keys = std::make_shared<std::vector<std::string>>();
    std::unordered_set<std::string, KeyHash, std::equal_to<>> keySet;
    bool isCacheKeyListInitialized = false;
    bool updatedKeysList = false;
    // Services started over this state; the cache is cleared only when the first starts and
    // the last resets, so one service's start or reset does not drop the other's live objects.
    int initializedServices = 0;

    void ReplaceKeys(std::vector<std::string> list);
    bool AddKey(std::string_view key);
    bool RemoveKey(std::string_view key);
    void ClearKeys();

private:
    Engine::PreferenceStore* _store;
};

}  // namespace Zarvex::DataCacheNS
