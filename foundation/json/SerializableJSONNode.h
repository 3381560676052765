#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/JSONValue.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Json {

// Carries one JSON value through the engine's record serialiser: the compact text is the one stored
// field (`_json`), the node stays beside it for run time and is rebuilt from the text after loading.
class SerializableJSONNode {
public:
    SerializableJSONNode() = default;
    // Throws std::invalid_argument for nothing: there is no text to store.
    SerializableJSONNode(const JSONValue& node);
    static SerializableJSONNode FromJSONNode(const JSONValue& node) { return SerializableJSONNode(node); }

    operator JSONValue() const { return _cachedJSON; }
    JSONValue ToJSONNode() const { return _cachedJSON; }
    std::string ToString() const { return _json.value_or(std::string()); }
    bool IsNull() const { return _cachedJSON.IsNullLike(); }

    // The serialiser's notifications: nothing to do before storing; after loading the node is
    // rebuilt from the stored text (none when the field was missing). Reader failures are thrown.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();
    // The hook the engine's serialiser runs after loading: a stored text the reader refuses leaves the
    // node empty (IsNull) with an error line, and keeps the text, so storing again loses nothing.
    void RebuildAfterLoad();
    // Sets the stored field as the serialiser would, then runs the after-load step.
    void LoadStoredText(std::optional<std::string> json);

    // The stored record {"_json":"..."} and back; a broken record gives nothing and an error line.
    std::string ToStoredJson() const;
    static std::optional<SerializableJSONNode> FromStoredJson(std::string_view record);

    // The node for a stored text: null for none, the reader for a bracket, then a 64-bit integer, a
    // number, a bool, a quoted text with its escapes undone, else the text itself.
    static JSONValue ParseStringResult(const std::optional<std::string>& data);

    // "Zarvex.Json.SerializableJSONNode": the one stored field `_json` (null when there is no text)
    // and the after-load rebuild.
    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::optional<std::string> _json;
    JSONValue _cachedJSON;
};

}  // namespace Zarvex::Json
