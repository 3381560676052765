// The cost of writing a frame's changes: 10,000 changed keys flushed in one transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"

namespace {
// Times how long the preference store takes to flush a batch of changes, with the edits themselves
// kept off the clock. One template serves both benchmarks, so the frame commit and the full save
// face identical work.
constexpr int kKeys = 10000;

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("ZarvexShopItemUnlocked-" + std::to_string(i));
    return keys;
}

template <bool kSave>
void FlushChangedKeys(benchmark::State& state) {
    // mkdtemp rewrites the X's in place, so the pattern must be a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "travor-bench-XXXXXX").string();
    std::filesystem::path folder = mkdtemp(pattern.data());
    {
        auto opened = Engine::PreferenceStore::Open(folder);
        if (!opened.Store) {
            state.SkipWithError(opened.Message.c_str());
            return;
        }
        auto& store = *opened.Store;
        const auto keys = MakeKeys();
        // Every key exists and is saved before timing starts, so the rounds measure updates, not
        // first inserts.
        for (const auto& key : keys) store.SetInt(key, 0);
        store.Save();
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // The round number goes into every value, so each key differs from its last flush: in
            // round 3, keys 0, 1 and 2 get 3, 1.5 and "value 3".
            ++round;
            for (int i = 0; i < kKeys; ++i) {
                if (i % 3 == 0)
                    store.SetInt(keys[i], round);
                else if (i % 3 == 1)
                    store.SetFloat(keys[i], round * 0.5f);
                else
                    store.SetString(keys[i], "value " + std::to_string(round));
            }
            state.ResumeTiming();
            bool ok = kSave ? store.Save() : store.CommitFrame();
            benchmark::DoNotOptimize(ok);
        }
        state.SetItemsProcessed(state.iterations() * kKeys);
    }
    // The opened store went out of scope with the block above, before its folder is deleted.
    std::filesystem::remove_all(folder);
}
}  // namespace

// CommitFrame: the end-of-frame commit into the journal.
BENCHMARK(FlushChangedKeys<false>)->Name("CommitFrame/10000ChangedKeys")->Unit(benchmark::kMillisecond);
// Save: the same commit, then the checkpoint that syncs it into the main file.
BENCHMARK(FlushChangedKeys<true>)->Name("Save/10000ChangedKeys")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
