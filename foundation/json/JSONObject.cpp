#include "foundation/json/JSONObject.h"

#include <functional>
#include <stdexcept>

#include "foundation/json/JSONLazyCreator.h"
#include "foundation/json/JSONString.h"

namespace Zarvex::Json {

namespace {
// Small objects are searched linearly; from this size on a hash table of entry positions is kept.
constexpr std::size_t kIndexThreshold = 12;

std::size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>()(key);
}

// Makes an entry's key right in its place.
struct KeyText {
    std::string_view text;
    operator std::string() const { return std::string(text); }
};

// Whether two of the first count keys are the same (for a few keys only).
bool HasDuplicate(const std::pair<std::string_view, JSONValue>* entries, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        std::string_view key = entries[i].first;
        for (std::size_t j = 0; j < i; ++j) {
            std::string_view other = entries[j].first;
            if (other.size() == key.size() && other[0] == key[0] && other == key) return true;
        }
    }
    return false;
}

// The text test of the filtered add: a node whose text is missing or empty carries nothing.
bool HasText(const JSONNode& node) {
    if (node.IsContainer()) return true;  // at least "{}" or "[]"
    if (node.Type() == JSONNodeType::String) return !static_cast<const JSONString&>(node).Text().empty();
    return !node.Value().empty();
}
}  // namespace

long JSONObject::IndexOf(std::string_view key) const {
    return IndexOf(key, _slots.empty() ? 0 : HashKey(key));
}

long JSONObject::IndexOf(std::string_view key, std::size_t hash) const {
    if (_slots.empty()) {
        // Keys of one length often differ in their first letter: checked before the whole text.
        for (std::size_t i = 0; i < _items.size(); ++i) {
            const std::string& at = _items[i].Key;
            if (at.size() == key.size() && (key.empty() || at[0] == key[0]) && at == key)
                return static_cast<long>(i);
        }
        return -1;
    }
    std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        std::uint32_t at = _slots[slot];
        if (at == 0) return -1;
        if (_items[at - 1].Key == key) return static_cast<long>(at - 1);
    }
}

// The table for count entries: at least twice as many slots.
std::size_t JSONObject::TableSize(std::size_t count) {
    std::size_t size = 32;
    while (size < count * 2) size *= 2;
    return size;
}

void JSONObject::Reindex() {
    std::size_t size = TableSize(_items.size());
    _slots.assign(size, 0);
    std::size_t mask = size - 1;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        std::size_t slot = HashKey(_items[i].Key) & mask;
        while (_slots[slot] != 0) slot = (slot + 1) & mask;
        _slots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

void JSONObject::Put(std::string_view key, JSONValue value) {
    std::size_t hash = _slots.empty() ? 0 : HashKey(key);
    long at = IndexOf(key, hash);
    if (at >= 0) {
        MarkChanged();
        _items[static_cast<std::size_t>(at)].Value = std::move(value);
        return;
    }
    Insert(key, std::move(value), hash);
}

void JSONObject::Insert(std::string_view key, JSONValue&& value, std::size_t hash) {
    Append(KeyText{key}, std::move(value));
    std::size_t count = _items.size();
    if (_slots.empty()) {
        if (count >= kIndexThreshold) Reindex();
        return;
    }
    if (count * 2 > _slots.size()) {
        Reindex();
        return;
    }
    std::size_t mask = _slots.size() - 1;
    std::size_t slot = hash & mask;
    while (_slots[slot] != 0) slot = (slot + 1) & mask;
    _slots[slot] = static_cast<std::uint32_t>(count);
}

void JSONObject::FillRead(std::pair<std::string_view, JSONValue>* entries, std::size_t count,
                          JSONNodeArena& arena) {
    _items.Reserve(count, &arena);
    // A few keys, all different (the common case): no lookups.
    if (count < kIndexThreshold && _items.empty() && !HasDuplicate(entries, count)) {
        MarkChanged();
        for (std::size_t k = 0; k < count; ++k)
            _items.EmplaceBack(KeyText{entries[k].first}, std::move(entries[k].second));
        return;
    }
    // A large object's table is made once at its final size.
    if (count >= kIndexThreshold && _items.empty()) _slots.assign(TableSize(count), 0);
    for (std::size_t k = 0; k < count; ++k) Put(entries[k].first, std::move(entries[k].second));
}

JSONValue JSONObject::Get(int index) {
    if (index < 0 || index >= Count()) return {};
    return _items[static_cast<std::size_t>(index)].Value;
}

JSONValue JSONObject::Get(std::string_view key) {
    long at = IndexOf(key);
    if (at >= 0) return _items[static_cast<std::size_t>(at)].Value;
    return JSONValue(new JSONLazyCreator(JSONValue(this), std::string(key)));
}

JSONValue JSONObject::TryGet(std::string_view key) const {
    long at = IndexOf(key);
    return at >= 0 ? _items[static_cast<std::size_t>(at)].Value : JSONValue();
}

void JSONObject::Set(std::string_view key, const JSONValue& value) {
    if (value.IsNullLike()) return;
    Put(key, value.Resolved());
}

void JSONObject::Add(std::string_view key, const JSONValue& node) {
    if (node.IsNullLike() || key.empty() || !HasText(*node.Node())) return;
    Put(key, node.Resolved());
}

std::string JSONObject::Value() const {
    return ToString();
}

std::vector<std::string> JSONObject::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_items.size());
    for (const auto& entry : _items) keys.push_back(entry.Key);
    return keys;
}

void JSONObject::WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                                      JSON_TEXTMODE aMode) const {
    WriteTree(this, sb, aIndent, aIndentInc, aMode);
}

}  // namespace Zarvex::Json
