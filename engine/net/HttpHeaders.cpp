/*
 * Keeps header fields in a flat vector that is searched from the front. Set, Remove, Get and
 * GetAll all match names through NamesEqual, so they agree on which entries belong to a name.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>

namespace Engine {
namespace {
// Maps only A to Z, whatever the locale; other bytes pass through unchanged.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
    auto first = std::find_if(_entries.begin(), _entries.end(),
                              [&](const Entry& e) { return NamesEqual(e.first, name); });
    if (first == _entries.end()) {
        _entries.emplace_back(std::string(name), std::string(value));
        return;
    }
    // The entry keeps its place and the spelling of its name. Setting "a" to 9 in A:1, B:2, a:3
    // gives A:9, B:2.
    first->second = std::string(value);
    auto later =
        std::remove_if(first + 1, _entries.end(), [&](const Entry& e) { return NamesEqual(e.first, name); });
    _entries.erase(later, _entries.end());
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
    _entries.emplace_back(std::string(name), std::string(value));
}

bool HttpHeaders::Remove(std::string_view name) {
    auto kept = std::remove_if(_entries.begin(), _entries.end(),
                               [&](const Entry& e) { return NamesEqual(e.first, name); });
    // Must be tested before the erase, which invalidates the iterator.
    bool removed = kept != _entries.end();
    _entries.erase(kept, _entries.end());
    return removed;
}

// Returns a copy, which stays valid when the list changes later.
std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    for (const auto& entry : _entries) {
        if (NamesEqual(entry.first, name)) return entry.second;
    }
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& entry : _entries) {
        if (NamesEqual(entry.first, name)) values.push_back(entry.second);
    }
    return values;
}

}  // namespace Engine
