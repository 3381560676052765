#pragma once
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace Zarvex::Settings {

// A dictionary from K to V, in insertion order, that the engine's serialiser can store inside
// an asset or a record: just before storing it fills two parallel arrays (m_keys, and m_values
// of the stored value type S) and after loading it rebuilds its entries from them.
template <class K, class V, class S>
class SerializableDictionaryBase {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    SerializableDictionaryBase() = default;
    // Copies every entry of any dictionary; a later duplicate key replaces an earlier one.
    template <class M>
    explicit SerializableDictionaryBase(const M& dictionary) {
        _entries.reserve(dictionary.size());
        for (const auto& [k, v] : dictionary) (*this)[k] = v;
    }
    virtual ~SerializableDictionaryBase() = default;

    V& operator[](const K& key) {
        auto found = _index.find(key);
        if (found != _index.end()) return _entries[found->second].second;
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, V{});
        return _entries.back().second;
    }
    V* Find(const K& key) {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    const V* Find(const K& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    bool ContainsKey(const K& key) const { return _index.contains(key); }
    bool Remove(const K& key) {
        auto found = _index.find(key);
        if (found == _index.end()) return false;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(found->second));
        Reindex();
        return true;
    }
    void clear() {
        _entries.clear();
        _index.clear();
    }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    void OnBeforeSerialize() {
        m_keys.assign(_entries.size(), K{});
        m_values.assign(_entries.size(), S{});
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            m_keys[i] = _entries[i].first;
            SetValue(m_values, i, _entries[i].second);
        }
    }
    // Arrays of different lengths leave the dictionary and the arrays as they are.
    void OnAfterDeserialize() {
        if (m_keys.size() != m_values.size()) return;
        clear();
        for (std::size_t i = 0; i < m_keys.size(); ++i) (*this)[m_keys[i]] = GetValue(m_values, i);
        m_keys.clear();
        m_values.clear();
    }

    // Stored between the serialiser's notifications only.
    std::vector<K> m_keys;
    std::vector<S> m_values;

protected:
    virtual void SetValue(std::vector<S>& storage, std::size_t i, const V& value) = 0;
    virtual V GetValue(const std::vector<S>& storage, std::size_t i) = 0;

private:
    void Reindex() {
        _index.clear();
        for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
    }

    std::vector<value_type> _entries;
    std::map<K, std::size_t> _index;
};

}  // namespace Zarvex::Settings
