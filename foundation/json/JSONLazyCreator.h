#pragma once
#include <optional>
#include <string>

#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

// The placeholder for a missing entry: it turns into a real entry of its parent only when asked for
// a typed value or assigned through, and inserts once. After that it stands for the node it inserted.
class JSONLazyCreator final : public JSONNode {
public:
    JSONLazyCreator(JSONValue parent, std::optional<std::string> key)
        : JSONNode(Kind::Forwarder), _node(std::move(parent)), _key(std::move(key)) {}

    JSONNodeType Type() const override;
    JSONValue Get(int index) override;
    JSONValue Get(std::string_view key) override;
    void Set(std::string_view key, const JSONValue& value) override;
    std::string Value() const override;
    int Count() const override;
    std::string Stringified() const override;
    bool IsNumber() const override;
    bool IsNull() const override;
    void Add(std::string_view key, const JSONValue& node) override;
    void Add(const JSONValue& node) override;
    void WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                              JSON_TEXTMODE aMode) const override;
    double AsDouble() override;
    int AsInt() override;
    std::int64_t AsLong() override;
    float AsFloat() override;
    std::string AsString() override;
    bool AsBool() override;
    JSONValue AsArray() override;
    JSONValue AsObject() override;
    bool EqualsNode(const JSONNode& other) const override;
    bool EqualsText(std::string_view text) const override;
    bool EqualsNumber(double number) const override;
    bool EqualsBool(bool value) const override;
    std::size_t HashCode() const override;

    bool IsSpent() const { return _inserted.HasNode(); }

protected:
    const JSONNode* ForwardTarget() const override;

private:
    void Insert(const JSONValue& value);

    JSONValue _node;  // the parent while attached
    std::optional<std::string> _key;
    JSONValue _inserted;  // what the one insertion put in, once spent
};

}  // namespace Zarvex::Json
