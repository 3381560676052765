#pragma once
#include <string>
#include <string_view>

namespace Zarvex::IngameEditor::Chat {

// A posted message: `ts` names its thread. `channel` and `message` take any value, as text.
struct JsonSlackConverterSuccess {
    bool ok = false;
    std::string channel;
    std::string ts;
    std::string message;
    static JsonSlackConverterSuccess Read(std::string_view body);
};

}  // namespace Zarvex::IngameEditor::Chat
