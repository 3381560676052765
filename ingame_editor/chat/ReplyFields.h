#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/reflection/OrderedJson.h"

namespace Zarvex::IngameEditor::Chat {

// The top-level keys of a reply body, read leniently: a body that is not a JSON object has none.
class ReplyFields {
public:
    explicit ReplyFields(std::string_view body);
    bool Bool(const char* key) const;
    // A string as it is; any other value in its JSON form; "" when absent.
    std::string Text(const char* key) const;

private:
    Engine::OrderedJson _json;
};

}  // namespace Zarvex::IngameEditor::Chat
