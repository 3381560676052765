/*
 * Loads the chat connection settings from a resource and registers their two fields by name. Load
 * does not return null, so a caller can ask IsComplete straight away.
 */
#include "ingame_editor/chat/ChatServiceSettings.h"

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor::Chat {

std::shared_ptr<ChatServiceSettings> ChatServiceSettings::Load() {
    std::shared_ptr<ChatServiceSettings> settings;
    if (Engine::Resources::Resolve(PATH_IN_RESOURCES))
        settings = Engine::Resources::Load<ChatServiceSettings>(PATH_IN_RESOURCES);
    // Covers both a path that does not resolve and a load that yields null; the fresh object has
    // empty strings, so IsComplete is false.
    return settings ? settings : std::make_shared<ChatServiceSettings>();
}

void ChatServiceSettings::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChatServiceSettings>()) return;
    registry.Class<ChatServiceSettings>("Zarvex.IngameEditor.Chat.ChatServiceSettings")
        .Field("webApiBaseAddress", &ChatServiceSettings::webApiBaseAddress)
        .Field("botToken", &ChatServiceSettings::botToken);
}

}  // namespace Zarvex::IngameEditor::Chat
