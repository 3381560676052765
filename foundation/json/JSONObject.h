#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/json/JSON.h"
#include "foundation/json/JSONContainer.h"
#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

// Entries in insertion order with key lookup in constant time; entries are never removed and an
// assigned key keeps its first position.
// One key and its node.
struct JSONObjectEntry {
    std::string Key;
    JSONValue Value;
};

class JSONObject final : public JSONNode, public JSONContainer<JSONObject, JSONObjectEntry> {
public:
    using Entry = JSONObjectEntry;

    static constexpr const char* kContainerName = "JSONObject";
    // Walks the entries; changing the object meanwhile is an error (std::logic_error).
    using Iterator = JSONContainer<JSONObject, Entry>::Iterator;

    JSONObject() = default;
    ~JSONObject() override = default;

    // Written in compact form whatever mode it is given.
    bool Inline = false;

    static constexpr JSONNodeType kType = JSONNodeType::Object;
    JSONNodeType Type() const override { return kType; }
    JSONValue Get(int index) override;
    JSONValue Get(std::string_view key) override;
    void Set(std::string_view key, const JSONValue& value) override;
    std::string Value() const override;
    int Count() const override { return static_cast<int>(_items.size()); }
    std::string Stringified() const override { return ToString(); }
    void Add(std::string_view key, const JSONValue& node) override;
    void Add(const JSONValue& node) override { Add(std::string_view(), node); }
    void WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                              JSON_TEXTMODE aMode) const override;
    double AsDouble() override { return 0; }
    bool AsBool() override { return true; }
    JSONValue AsObject() override { return JSONValue(this); }
    bool EqualsNode(const JSONNode& other) const override { return &other == this; }

    bool Has(std::string_view key) const { return IndexOf(key) >= 0; }
    std::vector<std::string> Keys() const;
    // The node under the key, or nothing; never a placeholder.
    JSONValue TryGet(std::string_view key) const;

    // Unchecked access for the writer.
    std::span<const Entry> Entries() const { return {_items.begin(), _items.size()}; }

private:
    friend struct JSON::Reader;
    // The reader's filtered add of a node it has just made: never null-like, its text already checked.
    void AppendRead(std::string_view key, JSONValue&& node) {
        if (!key.empty()) Put(key, std::move(node));
    }
    // The reader's adds of the entries of an object it closes, none with an empty key; a later
    // entry under a key already there replaces its node.
    void FillRead(std::pair<std::string_view, JSONValue>* entries, std::size_t count, JSONNodeArena& arena);

    long IndexOf(std::string_view key) const;
    // hash: the key's hash when the table is kept, else unused.
    long IndexOf(std::string_view key, std::size_t hash) const;
    // Takes a resolved node.
    void Put(std::string_view key, JSONValue value);
    // Adds an entry for a key not yet there; hash as IndexOf was given it.
    void Insert(std::string_view key, JSONValue&& value, std::size_t hash);
    void Reindex();
    static std::size_t TableSize(std::size_t count);

    // Open addressing over the entries, index + 1; empty below the threshold. A single pointer
    // with the table's size in front, so that small objects stay small.
    class Slots {
    public:
        bool empty() const { return !_table; }
        std::size_t size() const { return _table ? _table[0] : 0; }
        std::uint32_t& operator[](std::size_t i) { return _table[i + 1]; }
        std::uint32_t operator[](std::size_t i) const { return _table[i + 1]; }
        // A table of zeros.
        void assign(std::size_t size, std::uint32_t) {
            auto table = std::make_unique<std::uint32_t[]>(size + 1);
            table[0] = static_cast<std::uint32_t>(size);
            _table = std::move(table);
        }

    private:
        std::unique_ptr<std::uint32_t[]> _table;
    };
    Slots _slots;
};

}  // namespace Zarvex::Json
