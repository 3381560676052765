// Batches over the real local store in a temporary folder, on the simulated clock.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskCompletionSource.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/batching/BatchManager.h"
#include "foundation/batching/BatchingTypes.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocalBatchStore.h"
#include "tests/playerdata/StoreFixture.h"

namespace {

using Zarvex::Batching::Batch;
using Zarvex::Batching::BATCH_RESPONSE;
using Zarvex::Batching::BatchManager;
using Zarvex::Batching::BatchOptions;
using Zarvex::DataCacheNS::DataCacheLocal;
using Zarvex::DataCacheNS::DataCacheLocalBatchStore;
using Zarvex::Executor::MainThreadExecutor;
using Zarvex::Services::ServicesManager;
using Zarvex::Services::ServicesManagerEvents;
using R = BATCH_RESPONSE;

// The tests build expected store keys from this suffix, and the id-list key below spells it out in
// full, so the two must change together.
constexpr const char* kSuffix = "TestEventsBatches";
constexpr const char* kIdsKey = "BatchManager_batches_TestEventsBatches";

// Fixture that stacks a batcher on a batch store, on a cache, on the inherited store. Each layer
// gets a raw pointer or reference to the one beneath it, so whoever rebuilds a lower layer has to
// drop the layers above it first.
class BatchManagerTest : public StoreTests::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Zarvex::RegisterBatchingTypes();
        MakeCache();
    }
    void TearDown() override {
        // Released from user to used: the batcher was given the batch store's raw pointer, the
        // batch store refers to the cache, and the cache was built on the store that the base
        // class tears down last.
        batcher.reset();
        Engine::SceneManager::ClearSceneList();
        batchStore.reset();
        cache.reset();
        StoreFixture::TearDown();
    }
    // Also used in mid-test to imitate a new run over the same data. The batch store goes before
    // the cache it refers to, and callers reset the batcher beforehand because it was handed the
    // old batch store's pointer.
    void MakeCache() {
        batchStore.reset();
        cache.reset();
        cache = std::make_unique<DataCacheLocal>(store.get());
        cache->Init();
        batchStore = std::make_unique<DataCacheLocalBatchStore>(*cache);
    }
    static BatchOptions Options(std::uint32_t seconds, std::uint32_t items,
                                std::uint32_t maxBatches = 10000) {
        return BatchOptions::WithSizeAndTimeLimit(seconds, items, kSuffix, maxBatches, 0);
    }
    // A batcher whose function records the batches offered and answers from `answers` by
    // first entry (REMOVE when not listed).
    void MakeBatcher(BatchOptions options) {
        batcher = std::make_unique<BatchManager<int>>(
            [this](Batch<int>& batch) -> Engine::Task<BATCH_RESPONSE> {
                // Recorded before the throw and before the answer, so `offered` also lists batches
                // whose processing fails. It holds ids in the order of the calls, across passes.
                offered.push_back(batch.ID());
                // An empty batch counts as first entry -1, which differs from the default
                // `throwOn` of -100, so it gets an ordinary answer.
                int first = batch.Items().empty() ? -1 : batch.Items().front();
                if (first == throwOn) throw std::runtime_error("publish failed");
                auto found = answers.find(first);
                return Engine::Tasks::FromResult(found == answers.end() ? R::REMOVE : found->second);
            },
            options, "TestBatcher", batchStore.get());
    }
    // A registry that starts the main-thread executor, as the program's does; its start raises
    // the services' initialized event.
    ServicesManager* StartRegistry() {
        // Registers the types, describes a scene whose only object carries the registry, loads it
        // and runs frames until the registry reports itself initialized. If that takes more than
        // the 600 frames allowed, the result may be null or uninitialized, which is why the caller
        // asserts on both.
        Zarvex::RegisterFoundationExecutorTypes();
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Executor.MainThreadExecutor"};
        // The settings are captured as a shared pointer by value, so they stay alive for as long
        // as the scene's build function does.
        Engine::SceneManager::RegisterScene(0, "First", [settings](Engine::Scene& scene) {
            Engine::GameObject::Create("ServicesManager", &scene)->AddComponent<ServicesManager>(settings);
        });
        Engine::SceneManager::LoadScene(0);
        Engine::EngineLoop::RunFramesUntil(
            [] { return ServicesManager::Instance() && ServicesManager::Instance()->IsInitialized(); }, 600);
        return ServicesManager::Instance();
    }
    std::string Stored(const std::string& key) { return store->GetString(key); }
    // Reads the id list from the store itself and not through the batcher, so it shows what a
    // restart would find. Text that does not parse gives an empty list.
    std::vector<std::string> StoredIds() {
        auto list = Engine::RecordSerializer::Parse(Stored(kIdsKey));
        return list ? (*list)["value"].get<std::vector<std::string>>() : std::vector<std::string>{};
    }
    // The parse result is dereferenced unchecked, so the id must belong to a readable stored
    // batch; callers take theirs from StoredIds.
    Engine::OrderedJson StoredBatch(const std::string& id) {
        return (*Engine::RecordSerializer::Parse(Stored(id)))["value"];
    }

    std::unique_ptr<DataCacheLocal> cache;
    std::unique_ptr<DataCacheLocalBatchStore> batchStore;
    std::unique_ptr<BatchManager<int>> batcher;
    std::vector<std::string> offered;
    std::map<int, BATCH_RESPONSE> answers;
    // Matches no entry used by the tests, so nothing throws unless a test sets it.
    int throwOn = -100;
};

// What the failure says, or "" when it did not fail.
template <class F>
std::string Failure(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(BatchOptionsTest, FactoryCapsAndRejects) {
    // The time frame is cut from 300 to 90 and the number of batches from 100000 to 50000, while
    // 60 items pass unchanged.
    auto capped = BatchOptions::WithSizeAndTimeLimit(300, 60, "x", 100000, 7);
    EXPECT_EQ(capped.TimeFrameInSeconds, 90);
    EXPECT_EQ(capped.ItemsLimitPerBatch, 60);
    EXPECT_EQ(capped.MaxBatchesToKeep, 50000);
    // One limit is enough: a time frame of 0 is accepted when there is an items limit.
    EXPECT_EQ(BatchOptions::WithSizeAndTimeLimit(0, 5, "x", 10, 0).ItemsLimitPerBatch, 5);
    EXPECT_THROW(BatchOptions::WithSizeAndTimeLimit(0, 0, "", 10, 0), std::invalid_argument);
    // Both the limits and the suffix are bad here, and the message is about the limits, so that
    // check comes first. The next case has a time limit and thereby reaches the suffix check.
    EXPECT_EQ(Failure([] { BatchOptions::WithSizeAndTimeLimit(0, 0, "", 10, 0); }),
              "Either a time or items limit must be used to use the BatchManager.");
    EXPECT_EQ(Failure([] { BatchOptions::WithSizeAndTimeLimit(5, 0, "", 10, 0); }),
              "You must provide a non null nor empty string as datacacheSuffix.");
}

TEST_F(BatchManagerTest, EntriesFillBatchesOfTheLimitPlusOneAndARestartContinuesThem) {
    MakeBatcher(Options(5, 60));
    // A batch takes entries until it holds one more than the limit of 60, so 200 entries split
    // into 61 + 61 + 61 + 17. The batches start with entries 0, 61, 122 and 183. No frames run
    // inside the loop, so the 5 s time frame plays no part.
    for (int i = 0; i < 200; ++i) batcher->AddToBatch(i);
    std::vector<std::string> ids = StoredIds();
    ASSERT_EQ(ids.size(), 4u);
    std::vector<size_t> sizes;
    for (const auto& id : ids) {
        EXPECT_EQ(id.size(), 32u);
        sizes.push_back(StoredBatch(id)["itemsToBatch"].size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{61, 61, 61, 17}));
    EXPECT_EQ(StoredBatch(ids[1])["itemsToBatch"][0], 61);
    EXPECT_EQ(offered.size(), 0u) << "no pass before the services have started";

    // A new run over the same file: the batches are still there and are offered newest first.
    batcher.reset();
    // The cache was built on the store's raw pointer, so it is let go before the store is
    // reopened.
    cache.reset();
    ReopenStore();
    MakeCache();
    answers[122] = R::RETRY;  // first entry of the third batch
    MakeBatcher(Options(5, 60));
    EXPECT_EQ(batcher->BatchIds(), ids);
    // Raising the event by hand is enough to set off the first pass; no registry has to run for
    // it.
    ServicesManagerEvents::RaiseOnServicesInitialized();
    EXPECT_EQ(offered, (std::vector<std::string>{ids[3], ids[2], ids[1], ids[0]}));
    // Only the batch starting with 122 was answered with RETRY. The others got the default REMOVE,
    // which takes away both the id in the list and the batch's own record.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{ids[2]}));
    EXPECT_FALSE(store->HasKey(ids[0]));
    EXPECT_EQ(StoredBatch(ids[2])["attempts"], 1);
    // The next entry opens a new batch: the pass closed the open one.
    std::string next = batcher->AddToBatch(500);
    EXPECT_NE(next, ids[2]);
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{ids[2], next}));
}

TEST_F(BatchManagerTest, AnswersDecideWhatStaysStored) {
    struct Case {
        const char* name;
        std::map<int, BATCH_RESPONSE> answers;  // by entry: batches A=0, B=1, C=2
        int throwOn;
        std::vector<int> offered;    // entries of the batches offered, in order
        std::vector<int> remaining;  // entries of the batches left, oldest first
        std::vector<int> attempts;   // stored attempts of the remaining batches
    };
    // In the stop case the pass starts at the newest batch: 2 is retried and kept with one
    // attempt, 1 stops the pass but is also kept with one attempt, and 0 is never offered, so its
    // attempts stay 0. In the throwing case the pass carries on after batch 2 and removes 1 and 0.
    const Case cases[] = {
        {"all removed", {}, -100, {2, 1, 0}, {}, {}},
        {"stop keeps the rest untouched",
         {{2, R::RETRY}, {1, R::STOP_PROCESSING_QUEUE}},
         -100,
         {2, 1},
         {0, 1, 2},
         {0, 1, 1}},
        {"retry keeps one", {{1, R::RETRY}}, -100, {2, 1, 0}, {1}, {1}},
        {"a throwing function counts as retry", {}, 2, {2, 1, 0}, {2}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous batcher is already gone at this point. The cache is dropped before the
        // store is emptied and rebuilt afterwards, so batches of one case cannot show up in the
        // next.
        cache.reset();
        store->DeleteAll();
        MakeCache();
        answers = c.answers;
        throwOn = c.throwOn;
        offered.clear();
        // The limit plus one applies here too: with a limit of 0 each batch closes after a single
        // entry.
        MakeBatcher(Options(5, 0));  // one entry per batch
        std::map<std::string, int> entryOf;
        // Ids are generated anew for each batch, so this map turns them back into the entries that
        // the case table is written in.
        for (int i = 0; i < 3; ++i) entryOf[batcher->AddToBatch(i)] = i;
        logs.Clear();
        // The pass runs without the services having started. Its function returns finished tasks,
        // so the results can be checked right after the call without waiting for the returned
        // task.
        batcher->Flush();
        std::vector<int> seen;
        for (const auto& id : offered) seen.push_back(entryOf[id]);
        EXPECT_EQ(seen, c.offered);
        std::vector<int> left, attempts;
        for (const auto& id : StoredIds()) {
            left.push_back(entryOf[id]);
            attempts.push_back(StoredBatch(id)["attempts"].get<int>());
        }
        EXPECT_EQ(left, c.remaining);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(logs.Count(Engine::LogType::Error, "[TestBatcher] publish failed"), c.throwOn >= 0 ? 1 : 0);
        batcher.reset();
    }
}

TEST_F(BatchManagerTest, TheMaximumDiscardsEntriesUntilAPassMakesRoom) {
    MakeBatcher(Options(5, 0, 2));
    EXPECT_FALSE(batcher->AddToBatch(1).empty());
    EXPECT_FALSE(batcher->AddToBatch(2).empty());
    // With two batches of one entry each already stored, the third entry is refused: the returned
    // id is empty, one error is logged and the stored batches are left as they were.
    EXPECT_EQ(batcher->AddToBatch(3), "");
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "[TestBatcher] Max batches reached, entry discarded."), 1);
    EXPECT_EQ(StoredIds().size(), 2u);

    answers[1] = R::STOP_PROCESSING_QUEUE;  // the newest (2) goes, the oldest stays
    // The pass offers batch 2 first and removes it, then batch 1 stops the pass and stays. That
    // frees one place, so entry 4 fits and entry 5 is refused again.
    batcher->Flush();
    EXPECT_EQ(StoredIds().size(), 1u);
    EXPECT_FALSE(batcher->AddToBatch(4).empty());
    EXPECT_EQ(batcher->AddToBatch(5), "");
}

TEST_F(BatchManagerTest, AnUnreadableBatchIsDroppedWithALineAndThePassGoesOn) {
    MakeBatcher(Options(5, 0));
    std::string good = batcher->AddToBatch(1);
    std::string broken = batcher->AddToBatch(2);
    batcher.reset();
    cache.reset();
    ReopenStore();
    // Written to the store directly while neither batcher nor cache exists, so the new cache has
    // to read the cut-off text. The id list still names the batch, which is how the pass comes
    // across it.
    store->SetString(broken, "{\"value\":{\"itemsToBatch\":[1,");
    store->Save();
    MakeCache();
    MakeBatcher(Options(5, 0));
    logs.Clear();
    batcher->Flush();
    EXPECT_EQ(logs.Count(Engine::LogType::Error,
                         "[TestBatcher] Batch " + broken + " cannot be read and is dropped."),
              1);
    // The broken batch is the newer one and so comes up first; the good one being offered shows
    // that the pass went on. The processing function never sees the broken batch.
    EXPECT_EQ(offered, (std::vector<std::string>{good}));
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_FALSE(store->HasKey(broken));
}

TEST_F(BatchManagerTest, LegacyListsAreTakenOverOnceWithoutDuplicateIds) {
    MakeBatcher(Options(5, 0));
    std::string kept = batcher->AddToBatch(1);
    batcher.reset();
    // The arguments reappear in the stored text checked below: creation time 100, entries 7 and 8,
    // two attempts, and the id.
    Batch<int> legacy(100, {7, 8}, 2, 0, "0123456789abcdef0123456789abcdef");
    Batch<int> alreadyStored(100, {1}, 0, 0, kept);
    // The same batch is listed twice here, and the second list holds an id that is already in the
    // store. Each id must end up in the list once.
    cache->SetObject("OnProcessBatches" + std::string(kSuffix),
                     std::make_shared<std::vector<Batch<int>>>(std::vector<Batch<int>>{legacy, legacy}));
    cache->SetObject("FailedBatches" + std::string(kSuffix),
                     std::make_shared<std::vector<Batch<int>>>(std::vector<Batch<int>>{alreadyStored}));
    MakeBatcher(Options(5, 0));
    // Making the batcher is what takes the old lists over. Batches already stored keep their place
    // and the adopted one follows.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{kept, legacy.id}));
    // Comparing the whole text pins the field names, their order and the attempts carried over,
    // because batches saved by an earlier run have to remain readable.
    EXPECT_EQ(
        Stored(legacy.id),
        R"({"value":{"itemsToBatch":[7,8],"id":"0123456789abcdef0123456789abcdef","creationTsInSeconds":100,"attempts":2}})");
    // The old lists are deleted after the takeover, so the next construction finds nothing to
    // adopt a second time.
    EXPECT_FALSE(store->HasKey("OnProcessBatches" + std::string(kSuffix)));
    EXPECT_FALSE(store->HasKey("FailedBatches" + std::string(kSuffix)));
}

// The focus action goes through the executor, so the executor's reset (a new run of the
// registry) drops it.
TEST_F(BatchManagerTest, PassesFollowTheTimeFrameAndFocusLossUntilTheExecutorsReset) {
    MakeBatcher(Options(5, 0));
    // RETRY keeps the single batch stored, so each pass offers it once more and the size of
    // `offered` counts the passes.
    answers[0] = R::RETRY;
    batcher->AddToBatch(0);
    ServicesManager* registry = StartRegistry();
    ASSERT_TRUE(registry && registry->IsInitialized());
    EXPECT_EQ(offered.size(), 1u) << "a first pass once the services have started";
    // The limit is 6 s at 60 frames a second, a little longer than the 5 s time frame, so a pass
    // that fails to come ends the wait instead of hanging the test.
    Engine::EngineLoop::RunFramesUntil([&] { return offered.size() == 2; }, 60 * 6);
    EXPECT_EQ(offered.size(), 2u) << "the next pass 5 s after the previous one";

    Engine::Application::SetFocus(false);
    // No frame has run since the focus changed, so the flush happens within the call itself.
    EXPECT_EQ(offered.size(), 3u) << "focus loss flushes at once";
    // 12 s would be enough for two timed passes if the timer were still running.
    Engine::EngineLoop::RunFrames(60 * 12);
    EXPECT_EQ(offered.size(), 3u) << "no timed passes while out of focus";
    Engine::Application::SetFocus(true);
    Engine::EngineLoop::RunFramesUntil([&] { return offered.size() == 4; }, 60 * 6);
    EXPECT_EQ(offered.size(), 4u);

    registry->GetService<MainThreadExecutor>()->ResetService();
    Engine::Application::SetFocus(false);
    EXPECT_EQ(offered.size(), 4u) << "the reset dropped the focus action";
    // Focus is set through a static call and outlives this test, so it is given back for the tests
    // that follow.
    Engine::Application::SetFocus(true);
}

TEST_F(BatchManagerTest, ATimeFrameOfZeroMeansNoTimedPassesAndAFlushDuringAPassReturns) {
    // Keeps the processing function's task open, which holds the first pass in progress for as
    // long as the test needs.
    Engine::TaskCompletionSource<BATCH_RESPONSE> held;
    int calls = 0;
    batcher = std::make_unique<BatchManager<int>>(
        [&](Batch<int>&) {
            ++calls;
            return held.GetTask();
        },
        Options(0, 5), "TestBatcher", batchStore.get());
    batcher->AddToBatch(1);
    Engine::Task<> first = batcher->Flush();
    // A second flush during a running pass finishes at once: it neither waits for the first nor
    // offers the batch again.
    Engine::Task<> second = batcher->Flush();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(first.IsCompleted());
    // Setting the answer resumes the waiting pass inside this call, so `first` is complete on the
    // next line.
    held.TrySetResult(R::RETRY);
    EXPECT_TRUE(first.IsCompleted());
    // RETRY left the batch stored, so a timed pass in these 100 s would have raised `calls` to 2.
    Engine::EngineLoop::RunFrames(60 * 100);
    EXPECT_EQ(calls, 1);
}

// A batcher that could not keep or hand on its entries is never made: it fails at once,
// before it subscribes to anything or writes to the store.
TEST_F(BatchManagerTest, AMisconfiguredBatcherFailsAtConstruction) {
    // A valid function, so that the construction further down can fail only for its missing store.
    auto process = [](Batch<int>&) { return Engine::Tasks::FromResult(R::REMOVE); };
    EXPECT_THROW(BatchManager<int>(nullptr, Options(5, 5), "TestBatcher", batchStore.get()),
                 std::invalid_argument);
    EXPECT_EQ(Failure([&] { BatchManager<int>(nullptr, Options(5, 5), "TestBatcher", batchStore.get()); }),
              "No processBatchFunction has been provided");
    // No store given and none installed by the local store.
    EXPECT_THROW(BatchManager<int>(process, Options(5, 5), "TestBatcher"), std::logic_error);
    EXPECT_FALSE(store->HasKey(kIdsKey));
}

}  // namespace
