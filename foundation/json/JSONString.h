/*
 * Holds the text of a JSON string node, with a flag that tells no text at all from an empty text.
 */
#pragma once
#include <string>

#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

class JSONString final : public JSONNode {
public:
    explicit JSONString(std::string text) : JSONNode(Kind::Leaf), _data(std::move(text)) {}
    // Copies the text once (the reader's way).
    JSONString(const char* text, std::size_t size) : JSONNode(Kind::Leaf), _data(text, size) {}
    // A string node over no text.
    JSONString() : JSONNode(Kind::Leaf), _missing(true) {}

    static constexpr JSONNodeType kType = JSONNodeType::String;
    JSONNodeType Type() const override { return kType; }
    std::string Value() const override { return _data; }
    void WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                              JSON_TEXTMODE aMode) const override;
    bool EqualsNode(const JSONNode& other) const override;
    // A node without text equals no text, not even "", although Value() gives "" for it.
    bool EqualsText(std::string_view text) const override { return !_missing && _data == text; }
    std::size_t HashCode() const override;

    bool IsMissing() const { return _missing; }
    const std::string& Text() const { return _data; }

private:
    std::string _data;
    // Only the default constructor sets this, and _data is then empty; EqualsNode, EqualsText and
    // HashCode test it before using the text.
    bool _missing = false;
};

}  // namespace Zarvex::Json
