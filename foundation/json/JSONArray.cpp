/*
 * Element lookup, adding and writing for JSON arrays, where a lookup that finds no element gives a
 * lazy creator tied to the array instead of failing.
 */
#include "foundation/json/JSONArray.h"

#include <stdexcept>

#include "foundation/json/JSONLazyCreator.h"

namespace Zarvex::Json {

JSONValue JSONArray::Get(int index) {
    // With 3 elements, indexes 0 to 2 are read here; -1 and 3 fall through.
    if (index >= 0 && index < Count()) return _items[static_cast<std::size_t>(index)];
    return JSONValue(new JSONLazyCreator(JSONValue(this), std::nullopt));
}

JSONValue JSONArray::Get(std::string_view) {
    return JSONValue(new JSONLazyCreator(JSONValue(this), std::nullopt));
}

void JSONArray::Add(const JSONValue& node) {
    // A null-like node is dropped silently, so Count() can stay unchanged after an Add.
    if (node.IsNullLike()) return;
    Append(node.Resolved());
}

void JSONArray::WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                                     JSON_TEXTMODE aMode) const {
    WriteTree(this, sb, aIndent, aIndentInc, aMode);
}

}  // namespace Zarvex::Json
