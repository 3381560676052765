#pragma once
#include <string>
#include <string_view>

namespace Zarvex::IngameEditor::Chat {

// A refusal with the service's error code ("channel_not_found", "not_in_channel", ...).
struct JsonSlackConverterFailure {
    bool ok = false;
    std::string error;
    static JsonSlackConverterFailure Read(std::string_view body);
};

}  // namespace Zarvex::IngameEditor::Chat
