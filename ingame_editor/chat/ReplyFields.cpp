/*
 * Parses a reply body once and answers lookups against the kept object.
 */
#include "ingame_editor/chat/ReplyFields.h"

namespace Zarvex::IngameEditor::Chat {

ReplyFields::ReplyFields(std::string_view body) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which the
    // next line swaps for an empty object.
    _json = Engine::OrderedJson::parse(body.begin(), body.end(), nullptr, false);
    if (!_json.is_object()) _json = Engine::OrderedJson::object();
}

bool ReplyFields::Bool(const char* key) const {
    auto it = _json.find(key);
    return it != _json.end() && it->is_boolean() && it->get<bool>();
}

std::string ReplyFields::Text(const char* key) const {
    auto it = _json.find(key);
    if (it == _json.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

}  // namespace Zarvex::IngameEditor::Chat
