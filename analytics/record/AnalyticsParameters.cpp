/*
 * Keeps a key-value list in a plain vector and scans it from the front for each lookup. Set and
 * TryAdd search before they append, and Rename merges into a taken key, so no key is held twice. A
 * pointer from Find may go stale once an entry is added or erased.
 */
#include "analytics/record/AnalyticsParameters.h"

namespace Zarvex::Analytics {

const std::any* AnalyticsParameters::Find(std::string_view key) const {
    for (const auto& entry : _entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::any* AnalyticsParameters::Find(std::string_view key) {
    for (auto& entry : _entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void AnalyticsParameters::Set(std::string_view key, std::any value) {
    if (std::any* found = Find(key)) {
        *found = std::move(value);
        return;
    }
    _entries.emplace_back(std::string(key), std::move(value));
}

bool AnalyticsParameters::TryAdd(std::string_view key, std::any value) {
    if (Find(key)) return false;
    _entries.emplace_back(std::string(key), std::move(value));
    return true;
}

bool AnalyticsParameters::Erase(std::string_view key) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->first == key) {
            _entries.erase(it);
            return true;
        }
    }
    return false;
}

void AnalyticsParameters::Rename(std::string_view from, std::string_view to) {
    if (from == to) return;
    // The list's size stands for "not found", since no valid index can equal it.
    std::size_t source = _entries.size();
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].first == from) source = i;
    if (source == _entries.size()) return;
    if (!Find(to)) {
        _entries[source].first = std::string(to);  // keeps its place
        return;
    }
    // Both keys exist here. The value is moved out before the erase destroys its entry, and Set
    // searches again because the erase may have shifted `to`. Renaming a to b in {a=1, b=2} leaves
    // {b=1}.
    std::any value = std::move(_entries[source].second);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(source));
    Set(to, std::move(value));
}

}  // namespace Zarvex::Analytics
