/*
 * Implements the dictionary as linear scans over a vector of pairs, which keeps insertion order
 * without a second index. Lookups and changes compare keys through KeysEqual, so "Token" and
 * "token" name the same entry.
 */
#include "playerdata/backend/TextDictionary.h"

#include <algorithm>

namespace Zarvex::Api {

bool TextDictionary::KeysEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, so bytes of multi-byte UTF-8 characters must match exactly; the
        // unsigned conversion keeps the range tests independent of char's sign.
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The pointer refers into the vector, so use it before entries are added or removed.
const TextDictionary::Entry* TextDictionary::Find(std::string_view key) const {
    for (const Entry& entry : _entries)
        if (KeysEqual(entry.first, key)) return &entry;
    return nullptr;
}

bool TextDictionary::TryAdd(std::string_view key, std::string_view value) {
    if (Find(key)) return false;
    _entries.emplace_back(std::string(key), std::string(value));
    return true;
}

void TextDictionary::Set(std::string_view key, std::string_view value) {
    for (Entry& entry : _entries) {
        if (KeysEqual(entry.first, key)) {
            // The stored key keeps its first spelling and position; only the value changes.
            entry.second = std::string(value);
            return;
        }
    }
    _entries.emplace_back(std::string(key), std::string(value));
}

std::optional<std::string> TextDictionary::TryGetValue(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return entry->second;
}

bool TextDictionary::Remove(std::string_view key) {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return KeysEqual(e.first, key); });
    if (it == _entries.end()) return false;
    // Later entries move down one place, so their order holds.
    _entries.erase(it);
    return true;
}

}  // namespace Zarvex::Api
