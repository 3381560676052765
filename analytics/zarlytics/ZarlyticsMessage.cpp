/*
 * Carries messages between JSON and the batcher's stored nodes by way of text, and shortens UTF-8
 * text to a character limit and a byte limit at once.
 */
#include <nlohmann/json.hpp>

#include "analytics/zarlytics/ZarlyticsMessage.h"

namespace Zarvex::Zarlytics {

Json::SerializableJSONNode ZarlyticsMessage::ToNode(const Engine::OrderedJson& message) {
    Json::SerializableJSONNode node;
    node.LoadStoredText(Dump(message));
    return node;
}

Engine::OrderedJson ZarlyticsMessage::FromNode(const Json::SerializableJSONNode& node) {
    auto json = Engine::OrderedJson::parse(node.ToString(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Engine::OrderedJson();
    return json;
}

std::string ZarlyticsMessage::Dump(const Engine::OrderedJson& json) {
    return json.dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace);
}

// Walks the text by whole characters, taking each length from the lead byte, and cuts before the
// first one that would break either limit. With room for 10 characters and 4 bytes, "aéb€" becomes
// "aéb": the euro sign would need bytes 5 to 7. A byte that starts no valid sequence counts as one
// character.
bool ZarlyticsMessage::Cut(std::string& text, std::size_t maxCharacters, std::size_t maxBytes) {
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        if (characters == maxCharacters || at + length > maxBytes) {
            text.resize(at);
            return true;
        }
        at += length;
        ++characters;
    }
    return false;
}

}  // namespace Zarvex::Zarlytics
