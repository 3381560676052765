#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "foundation/json/JSON.h"
#include "foundation/json/JSONContainer.h"
#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

class JSONArray final : public JSONNode, public JSONContainer<JSONArray, JSONValue> {
public:
    static constexpr const char* kContainerName = "JSONArray";
    // Walks the elements; changing the array meanwhile is an error (std::logic_error).
    using Iterator = JSONContainer<JSONArray, JSONValue>::Iterator;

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
    int Count() const override { return static_cast<int>(_items.size()); }
    std::string Stringified() const override { return ToString(); }
    void Add(std::string_view, const JSONValue& node) override { Add(node); }
    void Add(const JSONValue& node) override;
    void WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                              JSON_TEXTMODE aMode) const override;
    double AsDouble() override { return 0; }
    bool AsBool() override { return true; }
    JSONValue AsArray() override { return JSONValue(this); }
    bool EqualsNode(const JSONNode& other) const override { return &other == this; }

    std::span<const JSONValue> Elements() const { return {_items.begin(), _items.size()}; }

private:
    friend struct JSON::Reader;
    // The reader's add: a node it has just made, never null-like.
    void AppendRead(JSONValue&& node) { Append(std::move(node)); }
    // The reader's adds of the elements of an array it closes (the keys are unused).
    void FillRead(std::pair<std::string_view, JSONValue>* elements, std::size_t count, JSONNodeArena& arena) {
        _items.Reserve(count, &arena);
        MarkChanged();
        for (std::size_t k = 0; k < count; ++k) _items.EmplaceBack(std::move(elements[k].second));
    }
};

}  // namespace Zarvex::Json
