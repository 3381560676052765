/*
 * A leaf node for JSON null that holds no data: its text is the same bare word whether asked for
 * as a value or written out.
 */
#pragma once
#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

class JSONNull final : public JSONNode {
public:
    JSONNull() : JSONNode(Kind::Leaf) {}
    static constexpr JSONNodeType kType = JSONNodeType::Null;
    JSONNodeType Type() const override { return kType; }
    std::string Value() const override { return "null"; }
    bool IsNull() const override { return true; }
    void WriteToStringBuilder(std::string& sb, int, int, JSON_TEXTMODE) const override { sb += "null"; }
    bool AsBool() override { return false; }
    bool EqualsNode(const JSONNode& other) const override { return other.Type() == JSONNodeType::Null; }
    // All nulls compare equal, so they must share one hash.
    std::size_t HashCode() const override { return 0; }
};

}  // namespace Zarvex::Json
