/*
 * Lends out text dictionaries and takes them back for reuse, with ownership moving to the borrower
 * and back through unique_ptr. The mutex guards only the queue of idle ones.
 */
#include "playerdata/backend/DictionaryProvider.h"

namespace Zarvex::Api {

std::unique_ptr<TextDictionary> DictionaryProvider::GetDictionary() {
    {
        // The inner scope drops the lock before a new dictionary is allocated below.
        std::lock_guard<std::mutex> guard(_lock);
        if (!_dictionaryCache.empty()) {
            auto dictionary = std::move(_dictionaryCache.front());
            _dictionaryCache.pop_front();
            return dictionary;
        }
    }
    return std::make_unique<TextDictionary>(static_cast<std::size_t>(_defaultCapacity));
}

void DictionaryProvider::ReturnDictionary(std::unique_ptr<TextDictionary> dictionary) {
    if (!dictionary) return;
    // Cleared before it is queued, so GetDictionary can hand it out as it is.
    dictionary->Clear();
    std::lock_guard<std::mutex> guard(_lock);
    _dictionaryCache.push_back(std::move(dictionary));
}

std::size_t DictionaryProvider::IdleCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _dictionaryCache.size();
}

}  // namespace Zarvex::Api
