/*
 * Compares and hashes string nodes so that one without text stays apart from one holding an empty
 * text.
 */
#include "foundation/json/JSONString.h"

#include <functional>

namespace Zarvex::Json {

void JSONString::WriteToStringBuilder(std::string& sb, int, int, JSON_TEXTMODE) const {
    sb += '"';
    AppendEscaped(sb, _data);
    sb += '"';
}

bool JSONString::EqualsNode(const JSONNode& other) const {
    if (other.Type() != JSONNodeType::String) return false;
    // Target() is cast, not other, which may merely stand in for the string.
    const auto& text = static_cast<const JSONString&>(*other.Target());
    return _missing == text._missing && _data == text._data;
}

std::size_t JSONString::HashCode() const {
    return _missing ? 0 : std::hash<std::string>()(_data);
}

}  // namespace Zarvex::Json
