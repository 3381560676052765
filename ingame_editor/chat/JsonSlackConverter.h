#pragma once
#include <string_view>

namespace Zarvex::IngameEditor::Chat {

// Whether the chat service accepted a call.
struct JsonSlackConverter {
    bool ok = false;
    // Keys matched to fields; absent keys and a body that is not a JSON object leave them empty.
    static JsonSlackConverter Read(std::string_view body);
};

}  // namespace Zarvex::IngameEditor::Chat
