#pragma once
#include <cstdint>
#include <vector>

#include "foundation/json/JSON.h"
#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

class JSONArray final : public JSONNode {
public:
    // Walks the elements; changing the array meanwhile is an error (std::logic_error).
    class Iterator {
    public:
        Iterator(const JSONArray* owner, std::size_t index)
            : _owner(owner), _index(index), _version(owner->_version) {}
        const JSONValue& operator*() const {
            if (_version != _owner->_version) Changed();
            return _owner->_list[_index];
        }
        const JSONValue* operator->() const { return &**this; }
        Iterator& operator++() {
            if (_version != _owner->_version) Changed();
            ++_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        [[noreturn]] static void Changed();
        const JSONArray* _owner;
        std::size_t _index;
        std::uint32_t _version;
    };

    JSONArray() = default;
    ~JSONArray() override = default;

    // Written in compact form whatever mode it is given.
    bool Inline = false;

    static constexpr JSONNodeType kType = JSONNodeType::Array;
    JSONNodeType Type() const override { return kType; }
    JSONValue Get(int index) override;
    JSONValue Get(std::string_view key) override;
    void Set(std::string_view, const JSONValue& value) override { Add(value); }
    std::string Value() const override { return ToString(); }
    int Count() const override { return static_cast<int>(_list.size()); }
    std::string Stringified() const override { return ToString(); }
    void Add(std::string_view, const JSONValue& node) override { Add(node); }
    void Add(const JSONValue& node) override;
    void WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                              JSON_TEXTMODE aMode) const override;
    double AsDouble() override { return 0; }
    bool AsBool() override { return true; }
    JSONValue AsArray() override { return JSONValue(this); }
    bool EqualsNode(const JSONNode& other) const override { return &other == this; }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _list.size()); }
    const std::vector<JSONValue>& Elements() const { return _list; }

private:
    friend struct JSON::Reader;
    // The reader's add: a node it has just made, never null-like.
    void AppendRead(JSONValue&& node) {
        ++_version;
        if (_list.empty()) _list.reserve(4);
        _list.push_back(std::move(node));
    }

    std::vector<JSONValue> _list;
    std::uint32_t _version = 0;
};

}  // namespace Zarvex::Json
