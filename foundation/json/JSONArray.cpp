#include "foundation/json/JSONArray.h"

#include <stdexcept>

#include "foundation/json/JSONLazyCreator.h"

namespace Zarvex::Json {

void JSONArray::Iterator::Changed() {
    throw std::logic_error("JSONArray changed while it was being iterated");
}

JSONValue JSONArray::Get(int index) {
    if (index >= 0 && index < Count()) return _list[static_cast<std::size_t>(index)];
    return JSONValue(new JSONLazyCreator(JSONValue(this), std::nullopt));
}

JSONValue JSONArray::Get(std::string_view) {
    return JSONValue(new JSONLazyCreator(JSONValue(this), std::nullopt));
}

void JSONArray::Add(const JSONValue& node) {
    if (node.IsNullLike()) return;
    ++_version;
    _list.push_back(node.Resolved());
}

void JSONArray::WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                                     JSON_TEXTMODE aMode) const {
    WriteTree(this, sb, aIndent, aIndentInc, aMode);
}

}  // namespace Zarvex::Json
