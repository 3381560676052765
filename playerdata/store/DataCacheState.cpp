/*
 * Hands out one shared state per preference store and keeps its key registry free of duplicates.
 * The registry is a vector for order and a set for lookups, and the key methods change both
 * together, so code that edits one directly breaks the pairing. None of them touches
 * updatedKeysList.
 */
#include "playerdata/store/DataCacheState.h"

#include <algorithm>

#include "engine/core/EngineLoop.h"
#include "engine/store/PreferenceStore.h"

namespace Zarvex::DataCacheNS {

namespace {
struct Binding {
    Engine::PreferenceStore* store = nullptr;
    // Weak, so that the table does not keep a state alive after its last holder lets go.
    std::weak_ptr<DataCacheState> state;
};
std::vector<Binding>& Bindings() {
    static std::vector<Binding> bindings;
    return bindings;
}
}  // namespace

std::shared_ptr<DataCacheState> DataCacheState::For(Engine::PreferenceStore& store) {
    auto& bindings = Bindings();
    // Dead bindings go first: one left for the same store address would make the loop return null.
    std::erase_if(bindings, [](const Binding& b) { return b.state.expired(); });
    for (const Binding& b : bindings)
        if (b.store == &store) return b.state.lock();
    auto state = std::make_shared<DataCacheState>(store);
    bindings.push_back({&store, state});
    return state;
}

// Every write goes to the store at once; the engine commits it at the end of the frame.
DataCacheState::DataCacheState(Engine::PreferenceStore& store) : _store(&store) {}

void DataCacheState::ReplaceKeys(std::vector<std::string> list) {
    keys->clear();
    keySet.clear();
    // The first occurrence wins: "a", "b", "a" becomes "a", "b". The set takes a copy before the
    // key is moved into the vector.
    for (auto& key : list)
        if (keySet.insert(key).second) keys->push_back(std::move(key));
}

bool DataCacheState::AddKey(std::string_view key) {
    if (keySet.contains(key)) return false;
    keySet.emplace(key);
    keys->emplace_back(key);
    return true;
}

bool DataCacheState::RemoveKey(std::string_view key) {
    auto found = keySet.find(key);
    if (found == keySet.end()) return false;
    keySet.erase(found);
    keys->erase(std::find(keys->begin(), keys->end(), key));
    return true;
}

void DataCacheState::ClearKeys() {
    keys->clear();
    keySet.clear();
}

}  // namespace Zarvex::DataCacheNS
