#pragma once
#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zarvex::Analytics {

// The parameters of one record, in the order they were added: a destination sees them as the
// sender built them. Few keys per event, so a linear search beats hashing; a cleared list keeps
// its room, which is what makes pooled records cheap.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, std::any>;

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    void clear() { _entries.clear(); }
    void reserve(std::size_t n) { _entries.reserve(n); }

    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }
    const Entry& operator[](std::size_t index) const { return _entries[index]; }

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const std::any* Find(std::string_view key) const;
    std::any* Find(std::string_view key);
    // Replaces the value of an existing key in place, else appends.
    void Set(std::string_view key, std::any value);
    // Appends only when the key is not there yet.
    bool TryAdd(std::string_view key, std::any value);
    bool Erase(std::string_view key);
    // Moves the entry of `from` to `to`, replacing an entry already under `to` (which keeps its
    // place); nothing when `from` is absent.
    void Rename(std::string_view from, std::string_view to);

    template <class Map>
    void AddAll(const Map& map) {
        for (const auto& [key, value] : map) TryAdd(key, value);
    }

private:
    std::vector<Entry> _entries;
};

}  // namespace Zarvex::Analytics
