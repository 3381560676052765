#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// An ordered list of HTTP header fields. Names compare without regard to ASCII
// case, as HTTP defines them; entries keep the order in which they were added.
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;

    // Replaces the value of the first entry of that name (dropping any later
    // duplicates) or appends a new entry.
    void Set(std::string_view name, std::string_view value);
    // Appends an entry even when the name is already present (a reply may repeat a field).
    void Add(std::string_view name, std::string_view value);
    bool Remove(std::string_view name);
    void Clear() { _entries.clear(); }

    // The first value of that name.
    std::optional<std::string> Get(std::string_view name) const;
    std::vector<std::string> GetAll(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name).has_value(); }

    const std::vector<Entry>& Entries() const { return _entries; }
    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Entry> _entries;
};

}  // namespace Engine
