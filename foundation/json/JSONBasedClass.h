#pragma once
#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

// A record that writes itself as the object ToJSON returns.
class JSONBasedClass : public JSONNode {
public:
    JSONNodeType Type() const override { return JSONNodeType::BasedClass; }
    // A JSONObject.
    virtual JSONValue ToJSON() const = 0;
    void WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                              JSON_TEXTMODE aMode) const override;
    std::string Value() const override { return ToString(); }
    std::string Stringified() const override { return ToString(); }
};

}  // namespace Zarvex::Json
