#pragma once
#include <string>
#include <string_view>

#include "engine/reflection/OrderedJson.h"
#include "foundation/json/SerializableJSONNode.h"

namespace Zarvex::Zarlytics {

// One stored Pub/Sub message of the event batcher: {"attributes": {name: text, ...}}.
class ZarlyticsMessage {
public:
    static Json::SerializableJSONNode ToNode(const Engine::OrderedJson& message);
    // The stored message as JSON; a null value when its text does not read as an object.
    static Engine::OrderedJson FromNode(const Json::SerializableJSONNode& node);
    // Compact text; invalid UTF-8 is replaced rather than thrown.
    static std::string Dump(const Engine::OrderedJson& json);
    // The first `maxCharacters` characters of a UTF-8 text, at most `maxBytes` bytes, never
    // ending inside a character. True when something was cut.
    static bool Cut(std::string& text, std::size_t maxCharacters, std::size_t maxBytes);
};

}  // namespace Zarvex::Zarlytics
