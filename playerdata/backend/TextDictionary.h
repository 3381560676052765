#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zarvex::Api {

// A text-to-text map whose keys compare ignoring ASCII case and whose entries enumerate in
// insertion order. Form bodies rely on that order; a cleared map starts again from empty.
class TextDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    explicit TextDictionary(std::size_t capacity = 16) { _entries.reserve(capacity); }

    // Adds a new key; false (nothing changed) when the key is already present.
    bool TryAdd(std::string_view key, std::string_view value);
    // Replaces the value of an existing key in place, or appends.
    void Set(std::string_view key, std::string_view value);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    std::optional<std::string> TryGetValue(std::string_view key) const;
    bool Remove(std::string_view key);
    void Clear() { _entries.clear(); }

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }

    static bool KeysEqual(std::string_view a, std::string_view b);

private:
    const Entry* Find(std::string_view key) const;
    std::vector<Entry> _entries;
};

}  // namespace Zarvex::Api
