#pragma once
#include <deque>
#include <memory>
#include <mutex>

#include "playerdata/backend/TextDictionary.h"

namespace Zarvex::Api {

// A pool of reusable text dictionaries, oldest idle one first. Unbounded; thread-safe.
class DictionaryProvider {
public:
    explicit DictionaryProvider(int defaultCapacity = 16) : _defaultCapacity(defaultCapacity) {}

    // An empty dictionary: an idle one, or a new one when none is idle.
    std::unique_ptr<TextDictionary> GetDictionary();
    // Clears it and keeps it for the next GetDictionary.
    void ReturnDictionary(std::unique_ptr<TextDictionary> dictionary);
    std::size_t IdleCount() const;

private:
    mutable std::mutex _lock;
    std::deque<std::unique_ptr<TextDictionary>> _dictionaryCache;
    int _defaultCapacity;
};

}  // namespace Zarvex::Api
