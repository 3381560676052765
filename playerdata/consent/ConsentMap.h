/*
 * Small insertion-ordered map kept in one vector and searched from the front, which suits a
 * handful of purposes.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zarvex::GDPR {

// Purpose id to answer, in the order each id was first set: the stored and sent order.
class ConsentMap {
public:
    using key_type = std::string;
    using mapped_type = std::int32_t;
    using value_type = std::pair<std::string, std::int32_t>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    ConsentMap() = default;
    ConsentMap(std::initializer_list<value_type> entries) {
        // Going through operator[] keeps ids unique: for a repeated id the last value wins, at the
        // place of the first.
        for (const auto& [id, value] : entries) (*this)[id] = value;
    }

    // An existing id keeps its place.
    std::int32_t& operator[](const std::string& id) {
        for (auto& entry : _entries)
            if (entry.first == id) return entry.second;
        // A new id starts at 0, which reads as declined. Growing the vector can move its entries,
        // so a reference or Find pointer obtained earlier must not be used after a new id is
        // added.
        _entries.emplace_back(id, 0);
        return _entries.back().second;
    }
    const std::int32_t* Find(std::string_view id) const {
        for (const auto& entry : _entries)
            if (entry.first == id) return &entry.second;
        return nullptr;
    }
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

    // Order counts: {a:1, b:0} and {b:0, a:1} are not equal.
    bool operator==(const ConsentMap& other) const = default;

private:
    std::vector<value_type> _entries;
};

}  // namespace Zarvex::GDPR
