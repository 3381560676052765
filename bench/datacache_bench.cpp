// The local store's hot paths: a burst of integer writes closed by the focus-loss save, and
// reads of records already in the memory cache; the preference store's own writes beside them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "playerdata/store/DataCacheLocal.h"

namespace {
// The benchmark names at the end of the file spell out 10000, so change them together with this.
constexpr int kKeys = 10000;

struct ShopItem {
    std::string id;
    int price = 0;
    bool unlocked = false;
};

// A preference store in a temp folder of its own, removed with the object. The store is null if it
// could not be opened, so each benchmark checks it before use.
struct BenchStore {
    std::filesystem::path folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    BenchStore() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
        // literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "travor-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        store = Engine::PreferenceStore::Open(folder).Store;
    }
    ~BenchStore() {
        // Members are destroyed only after this body has run, so the store is closed by hand
        // before its folder is deleted.
        store.reset();
        std::filesystem::remove_all(folder);
    }
};

// Built ahead of the timed loops, so putting the key strings together is not measured.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("ZarvexShopItemUnlocked-" + std::to_string(i));
    return keys;
}

void SetIntThenSave(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    // Works on the bench's store through a plain pointer; declared after the bench, it is
    // destroyed before it.
    Zarvex::DataCacheNS::DataCacheLocal cache(bench.store.get());
    cache.Init();
    const auto keys = Keys();
    int round = 0;
    for (auto _ : state) {
        // Each iteration writes a new value, 1, then 2 and so on, so no write repeats what the key
        // already holds.
        ++round;
        for (const auto& key : keys) cache.SetInt(key, round);
        cache.Save();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// The peer: the same writes and save straight on the preference store.
void PreferenceStoreSetIntThenSave(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    const auto keys = Keys();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& key : keys) bench.store->SetInt(key, round);
        bench.store->Save();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void GetObjectOfCachedRecords(benchmark::State& state) {
    auto& registry = Engine::TypeRegistry::Main();
    // The type registry outlives this call, and the library may call the function again, so the
    // class is registered only once.
    if (!registry.Of<ShopItem>())
        registry.Class<ShopItem>("Bench.ShopItem")
            .Field("id", &ShopItem::id)
            .Field("price", &ShopItem::price)
            .Field("unlocked", &ShopItem::unlocked);
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    Zarvex::DataCacheNS::DataCacheLocal cache(bench.store.get());
    cache.Init();
    const auto keys = Keys();
    // All records are stored before the loop, so the timed part contains reads alone.
    for (const auto& key : keys) cache.SetObject(key, std::make_shared<ShopItem>(ShopItem{key, 100, true}));
    for (auto _ : state) {
        // Keeps the compiler from dropping a read whose result nobody uses.
        for (const auto& key : keys) benchmark::DoNotOptimize(cache.GetObject<ShopItem>(key));
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
}  // namespace

BENCHMARK(SetIntThenSave)->Name("DataCacheLocal/10000SetInt+Save")->Unit(benchmark::kMillisecond);
BENCHMARK(PreferenceStoreSetIntThenSave)
    ->Name("PreferenceStore/10000SetInt+Save")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GetObjectOfCachedRecords)
    ->Name("DataCacheLocal/10000GetObjectCached")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
