#pragma once
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Task.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/WrappedValueText.h"
#include "foundation/batching/BATCH_RESPONSE.h"
#include "foundation/batching/Batch.h"
#include "foundation/batching/BatchDataStoreLocator.h"
#include "foundation/batching/BatchOptions.h"
#include "foundation/batching/IBatchDataStore.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Batching {

// Collects entries into batches kept in the local store, and hands the stored batches, newest
// first, to the owner's processing function: 'time frame' seconds after the previous pass,
// at every focus loss and on Flush. Batches survive restarts until answered REMOVE.
//
// Stored: the id list under "BatchManager_batches_" + suffix, {"value":[id, ...]} oldest
// first, and each batch under its id, {"value":{"itemsToBatch":[...],"id":...,
// "creationTsInSeconds":...,"attempts":...}}. Main thread only.
template <typename T>
class BatchManager {
public:
    using ProcessBatchFunction = std::function<Engine::Task<BATCH_RESPONSE>(Batch<T>&)>;

    // Loads the id list, takes over the batches of the older lists, and starts its passes
    // once the services have started. Throws std::invalid_argument "No processBatchFunction has
    // been provided" without a function, and std::logic_error when there is no store: a batcher
    // that cannot keep its entries must not take any. `dataStore` null: the one the local store
    // installed.
    BatchManager(ProcessBatchFunction processBatchFunction, BatchOptions options, std::string logEmitterName,
                 IBatchDataStore* dataStore = nullptr);
    ~BatchManager();
    BatchManager(const BatchManager&) = delete;
    BatchManager& operator=(const BatchManager&) = delete;

    // The id of the batch that took the entry; empty when it was discarded.
    std::string AddToBatch(T entry);
    // One pass over the stored batches; finishes at once while a pass runs.
    Engine::Task<> Flush() { return FlushState(_state); }

    const std::vector<std::string>& BatchIds() const { return _state->batchIds; }
    const std::string& BatchesDataCacheKey() const { return _state->batchesDataCacheKey; }

private:
    // Kept alive by the running passes and timers, so a batcher destroyed mid-pass leaves
    // them nothing dangling to touch.
    struct State {
        bool disposed = false;
        BatchOptions options;
        std::string batchesDataCacheKey;
        std::string logEmitterName;
        ProcessBatchFunction processBatchFunction;
        std::shared_ptr<Batch<T>> batch;
        std::vector<std::string> batchIds;
        IBatchDataStore* dataStore = nullptr;
        std::unique_ptr<Engine::CancellationTokenSource> flushTimerCancellation;
        bool isFocusLost = false;
        bool isFlushing = false;
        // The focus action of the latest start of the services; earlier ones do nothing.
        std::uint64_t focusRegistration = 0;
        std::string initializedHandlerKey;
    };

    static void ServicesManagerInitialized(const std::shared_ptr<State>& state);
    static void Migrate(State& state);
    // The object stored under the key in the wrapped form; null when absent or unreadable.
    template <typename V>
    static std::shared_ptr<V> Load(State& state, const std::string& key);
    template <typename V>
    static void Store(State& state, const std::string& key, const V& value);
    static void SaveBatch(State& state, const std::shared_ptr<Batch<T>>& batch);
    static void SaveBatchIds(State& state);
    static void DeleteBatch(State& state, const std::string& id);
    static Engine::Task<> FlushState(std::shared_ptr<State> state);
    static Engine::Task<> FlushQueue(std::shared_ptr<State> state);
    static Engine::Task<BATCH_RESPONSE> ProcessBatch(std::shared_ptr<State> state,
                                                     std::shared_ptr<Batch<T>> batch);
    static Engine::Task<> TimedFlushTrigger(std::shared_ptr<State> state);
    static void StartInBackground(const Engine::Task<>& task) {
        Tasks::TasksExtensions::HandleBackgroundException(task);
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

// ---- implementation ----

template <typename T>
BatchManager<T>::BatchManager(ProcessBatchFunction processBatchFunction, BatchOptions options,
                              std::string logEmitterName, IBatchDataStore* dataStore) {
    State& s = *_state;
    s.logEmitterName = std::move(logEmitterName);
    if (!processBatchFunction) throw std::invalid_argument("No processBatchFunction has been provided");
    s.processBatchFunction = std::move(processBatchFunction);
    s.options = std::move(options);
    s.batchesDataCacheKey = "BatchManager_batches_" + s.options.DatacacheSuffix;
    s.dataStore = dataStore ? dataStore : BatchDataStoreLocator::Find();
    if (!s.dataStore)
        throw std::logic_error("No started DataCacheLocal service: " + s.logEmitterName +
                               " cannot keep batches");
    if (auto ids = Load<std::vector<std::string>>(s, s.batchesDataCacheKey)) s.batchIds = *ids;
    Migrate(s);
    s.initializedHandlerKey = "BatchManager:" + s.batchesDataCacheKey + ":" +
                              std::to_string(reinterpret_cast<std::uintptr_t>(_state.get()));
    std::weak_ptr<State> weak = _state;
    Services::ServicesManagerEvents::AddOnServicesInitialized(s.initializedHandlerKey, [weak] {
        if (auto state = weak.lock()) ServicesManagerInitialized(state);
    });
}

template <typename T>
BatchManager<T>::~BatchManager() {
    State& s = *_state;
    s.disposed = true;
    if (!s.initializedHandlerKey.empty())
        Services::ServicesManagerEvents::RemoveOnServicesInitialized(s.initializedHandlerKey);
    if (s.flushTimerCancellation) s.flushTimerCancellation->Cancel();
}

template <typename T>
void BatchManager<T>::ServicesManagerInitialized(const std::shared_ptr<State>& state) {
    if (state->disposed) return;
    // Through the executor, so its reset (a new run of the registry) drops the action; the
    // action holds the batcher weakly, so one outliving it does nothing.
    auto* registry = Services::ServicesManager::Instance();
    auto* executor = registry ? registry->GetService<Executor::MainThreadExecutor>() : nullptr;
    if (executor) {
        std::weak_ptr<State> weak = state;
        const std::uint64_t registration = ++state->focusRegistration;
        executor->ExecuteOnEachApplicationFocus([weak, registration](bool hasFocus) {
            auto s = weak.lock();
            if (!s || s->disposed || s->focusRegistration != registration) return;
            s->isFocusLost = !hasFocus;
            if (!hasFocus) StartInBackground(FlushState(s));
        });
    } else {
        Logging::ZarLog::Error(state->logEmitterName,
                               "No started MainThreadExecutor: a focus loss does not flush the batches.");
    }
    StartInBackground(FlushState(state));
}

template <typename T>
void BatchManager<T>::Migrate(State& s) {
    const std::string processing = "OnProcessBatches" + s.options.DatacacheSuffix;
    const std::string failed = "FailedBatches" + s.options.DatacacheSuffix;
    if (!s.dataStore->HasDataKey(processing) && !s.dataStore->HasDataKey(failed)) return;
    for (const std::string& key : {processing, failed}) {
        auto list = Load<std::vector<Batch<T>>>(s, key);
        if (!list) continue;
        for (const Batch<T>& batch : *list) {
            // A batch listed twice, or already stored, is taken once.
            if (std::find(s.batchIds.begin(), s.batchIds.end(), batch.id) != s.batchIds.end()) continue;
            s.batchIds.push_back(batch.id);
            SaveBatch(s, std::make_shared<Batch<T>>(batch));
        }
    }
    s.dataStore->DeleteKey(processing);
    s.dataStore->DeleteKey(failed);
}

template <typename T>
template <typename V>
std::shared_ptr<V> BatchManager<T>::Load(State& s, const std::string& key) {
    std::optional<std::string> text = s.dataStore->GetText(key);
    if (!text || text->empty()) return nullptr;
    std::shared_ptr<V> value;
    std::string error;
    if (!Engine::WrappedValueText::Read<V>(*text, value, error)) {
        s.dataStore->ReportUnreadable(key, error);
        return nullptr;
    }
    return value;
}

template <typename T>
template <typename V>
void BatchManager<T>::Store(State& s, const std::string& key, const V& value) {
    s.dataStore->SetText(key, Engine::WrappedValueText::Write(&value));
}

template <typename T>
std::string BatchManager<T>::AddToBatch(T entry) {
    State& s = *_state;
    bool needsNew = !s.batch || s.batch->Count() > s.options.ItemsLimitPerBatch;
    if (needsNew && static_cast<std::int64_t>(s.batchIds.size()) >= s.options.MaxBatchesToKeep) {
        Logging::ZarLog::Error(s.logEmitterName, "Max batches reached, entry discarded.");
        return {};
    }
    if (needsNew) {
        s.batch = std::make_shared<Batch<T>>();
        s.batchIds.push_back(s.batch->id);
    }
    s.batch->Add(std::move(entry));
    SaveBatch(s, s.batch);
    return s.batch->id;
}

template <typename T>
void BatchManager<T>::SaveBatch(State& s, const std::shared_ptr<Batch<T>>& batch) {
    Store(s, batch->id, *batch);
    SaveBatchIds(s);
}

template <typename T>
void BatchManager<T>::SaveBatchIds(State& s) {
    Store(s, s.batchesDataCacheKey, s.batchIds);
}

template <typename T>
void BatchManager<T>::DeleteBatch(State& s, const std::string& id) {
    s.dataStore->DeleteKey(id);
    SaveBatchIds(s);
}

template <typename T>
Engine::Task<> BatchManager<T>::FlushState(std::shared_ptr<State> state) {
    if (state->disposed || state->isFlushing) co_return;
    if (state->flushTimerCancellation) state->flushTimerCancellation->Cancel();
    state->isFlushing = true;
    state->batch = nullptr;  // the next entry opens a new batch
    try {
        co_await FlushQueue(state);
    } catch (const std::exception& e) {
        Logging::ZarLog::Exception(state->logEmitterName, e);
    } catch (...) {
        Logging::ZarLog::Error(state->logEmitterName, "A batch pass failed");
    }
    state->isFlushing = false;
    if (!state->disposed) StartInBackground(TimedFlushTrigger(state));
}

template <typename T>
Engine::Task<> BatchManager<T>::FlushQueue(std::shared_ptr<State> state) {
    State& s = *state;
    // Ids appended during the pass are not visited; only this pass removes ids, at or above i.
    for (std::int64_t i = static_cast<std::int64_t>(s.batchIds.size()) - 1; i >= 0; --i) {
        if (s.disposed) co_return;
        if (i >= static_cast<std::int64_t>(s.batchIds.size())) continue;
        const std::string id = s.batchIds[static_cast<size_t>(i)];
        bool stored = s.dataStore->HasDataKey(id);
        auto batch = Load<Batch<T>>(s, id);
        if (!batch) {
            // A batch that does not read would stop every later pass here: it is dropped.
            if (stored)
                Logging::ZarLog::Error(s.logEmitterName, "Batch " + id + " cannot be read and is dropped.");
            s.batchIds.erase(s.batchIds.begin() + i);
            DeleteBatch(s, id);
            continue;
        }
        BATCH_RESPONSE response = co_await ProcessBatch(state, batch);
        if (s.disposed) co_return;
        if (response == BATCH_RESPONSE::REMOVE) {
            auto at = std::find(s.batchIds.begin(), s.batchIds.end(), id);
            if (at != s.batchIds.end()) s.batchIds.erase(at);
            DeleteBatch(s, id);
        } else if (response == BATCH_RESPONSE::STOP_PROCESSING_QUEUE) {
            co_return;
        }
    }
}

template <typename T>
Engine::Task<BATCH_RESPONSE> BatchManager<T>::ProcessBatch(std::shared_ptr<State> state,
                                                           std::shared_ptr<Batch<T>> batch) {
    ++batch->attempts;
    SaveBatch(*state, batch);
    std::exception_ptr failure;
    try {
        co_return co_await state->processBatchFunction(*batch);
    } catch (...) {
        failure = std::current_exception();
    }
    Logging::ZarLog::Exception(state->logEmitterName, failure);
    co_return BATCH_RESPONSE::RETRY;
}

template <typename T>
Engine::Task<> BatchManager<T>::TimedFlushTrigger(std::shared_ptr<State> state) {
    // A time frame of 0 would re-arm itself without pause: it means no timed passes.
    if (state->disposed || state->options.TimeFrameInSeconds <= 0) co_return;
    if (state->flushTimerCancellation) state->flushTimerCancellation->Cancel();
    state->flushTimerCancellation = std::make_unique<Engine::CancellationTokenSource>();
    Engine::CancellationToken token = state->flushTimerCancellation->Token();
    co_await Engine::Tasks::Delay(state->options.TimeFrameInSeconds * 1000, token);
    if (state->disposed || token.IsCancellationRequested()) co_return;
    if (!state->isFocusLost) co_await FlushState(state);
    if (state->disposed) co_return;
    StartInBackground(TimedFlushTrigger(state));
}

}  // namespace Zarvex::Batching
