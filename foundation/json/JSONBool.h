/*
 * A JSON leaf that holds one boolean, writes it as a bare word and compares it by value.
 */
#pragma once
#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

class JSONBool final : public JSONNode {
public:
    explicit JSONBool(bool value) : JSONNode(Kind::Leaf), _data(value) {}

    static constexpr JSONNodeType kType = JSONNodeType::Bool;
    JSONNodeType Type() const override { return kType; }
    std::string Value() const override { return _data ? "true" : "false"; }
    // Indentation and mode make no difference to a leaf; without quotes the word is read back as a
    // boolean, not a string.
    void WriteToStringBuilder(std::string& sb, int, int, JSON_TEXTMODE) const override {
        sb += _data ? "true" : "false";
    }
    bool AsBool() override { return _data; }
    bool EqualsBool(bool value) const override { return _data == value; }
    // Agrees with EqualsBool: equal values give equal hashes.
    std::size_t HashCode() const override { return _data ? 1 : 0; }

    // "true" or "false" in any letter case, white space around ignored.
    static bool TryReadBool(std::string_view text, bool& value);

private:
    // Set by the constructor; no method here changes it.
    bool _data;
};

}  // namespace Zarvex::Json
