#pragma once
#include <memory>
#include <string>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor::Chat {

// Where log sharing posts: the chat service's Web API base address and the bot token of the
// maker's workspace. Only an overlay asset carries them; none ships with the program.
struct ChatServiceSettings {
    static constexpr const char* PATH_IN_RESOURCES = "InGameEditor/ChatServiceSettings";

    std::string webApiBaseAddress;
    std::string botToken;

    bool IsComplete() const { return !webApiBaseAddress.empty() && !botToken.empty(); }

    // The asset, or empty settings when there is none.
    static std::shared_ptr<ChatServiceSettings> Load();
    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::IngameEditor::Chat
