/*
 * Keeps a JSON value together with its text, so that a record able to store only text can carry
 * it. Wrapping a node writes the text; loading parses the text back into a node. There are two
 * ways in and out: the engine's type registry, which handles the field directly, and a small JSON
 * record with the text under "_json".
 */
#include "foundation/json/SerializableJSONNode.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/TextReading.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONNull.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONString.h"

namespace Zarvex::Json {

// A JSON null node is accepted, as only an empty handle throws. The text is taken now, while the
// node stays shared with the caller.
SerializableJSONNode::SerializableJSONNode(const JSONValue& node) {
    if (!node.HasNode()) throw std::invalid_argument("SerializableJSONNode: cannot wrap nothing");
    _json = node.ToString();
    _cachedJSON = node;
}

void SerializableJSONNode::OnAfterDeserialize() {
    _cachedJSON = ParseStringResult(_json);
}

void SerializableJSONNode::RebuildAfterLoad() {
    try {
        OnAfterDeserialize();
    } catch (const std::exception& e) {
        // A throwing parse never reaches its assignment, so the earlier node would otherwise
        // remain beside the new text.
        _cachedJSON = JSONValue();
        std::string_view head = _json ? std::string_view(*_json).substr(0, 64) : std::string_view();
        Engine::Debug::LogError(std::string("SerializableJSONNode: stored text does not read (") + e.what() +
                                "); the node is empty and the text is kept: " + std::string(head));
    }
}

void SerializableJSONNode::RegisterType(Engine::TypeRegistry& registry) {
    // Makes a repeated call harmless: a type already registered is left as it is.
    if (registry.Of<SerializableJSONNode>()) return;
    registry.Class<SerializableJSONNode>("Zarvex.Json.SerializableJSONNode")
        .Field("_json", &SerializableJSONNode::_json,
               Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized)
        .OnAfterDeserialize(&SerializableJSONNode::RebuildAfterLoad);
}

// The text is replaced before parsing, so it stays in place even when the reader throws.
void SerializableJSONNode::LoadStoredText(std::optional<std::string> json) {
    _json = std::move(json);
    OnAfterDeserialize();
}

JSONValue SerializableJSONNode::ParseStringResult(const std::optional<std::string>& data) {
    if (!data) return JSONValue::Null();
    const std::string& text = *data;
    if (!text.empty() && (text.front() == '{' || text.front() == '[')) return JSON::Parse(text);
    std::int64_t whole;
    // The value is held as a double, so 42 is exact but 9007199254740993 becomes 9007199254740992.
    if (Engine::TextReading::TryParseInt64(text, whole)) return JSONValue(static_cast<double>(whole));
    double number;
    if (JSONNumber::TryReadNumber(text, number)) return JSONValue(number);
    bool flag;
    if (JSONBool::TryReadBool(text, flag)) return JSONValue(flag);
    // A lone quote is both first and last character; without the size test it would read as an
    // empty text.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::string unescaped;
        // If the escapes do not read, the text is kept whole below, quotes included.
        if (JSON::Unescape(std::string_view(text).substr(1, text.size() - 2), unescaped))
            return JSONValue(std::move(unescaped));
    }
    return JSONValue(text);
}

// A node holding 5 gives {"_json":"5"}. Having no text is written as "", so that difference is not
// stored.
std::string SerializableJSONNode::ToStoredJson() const {
    JSONValue record = JSONValue::NewObject();
    // The key setter keeps an empty text, which the filtered add would drop.
    record["_json"] = JSONValue(ToString());
    return record.ToString();
}

std::optional<SerializableJSONNode> SerializableJSONNode::FromStoredJson(std::string_view text) {
    JSON::ParseResult record = JSON::TryParse(text);
    if (!record.Ok() || !record.Root.IsObject()) {
        Engine::Debug::LogError("SerializableJSONNode: stored record is not a JSON object: " +
                                record.Error.value_or(std::string(text.substr(0, 64))));
        return std::nullopt;
    }
    SerializableJSONNode node;
    JSONValue field = record.Root.As<JSONObject>()->TryGet("_json");
    std::optional<std::string> json;
    // Without the field json stays empty, and the result wraps a JSON null instead of failing.
    if (field.HasNode()) json = field.AsString();
    node._json = std::move(json);
    try {
        node.OnAfterDeserialize();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("SerializableJSONNode: stored text does not read: ") + e.what());
        return std::nullopt;
    }
    return node;
}

}  // namespace Zarvex::Json
