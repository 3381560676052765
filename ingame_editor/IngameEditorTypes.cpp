/*
 * Gathers the registration of the settings, utility, console and chat types behind one call. Each
 * class describes itself in its own static RegisterType, and this code passes the same registry to
 * each in turn. InGameEditorUI and the numeric widgets have a RegisterType of their own but are
 * not named in this list.
 */
#include "ingame_editor/IngameEditorTypes.h"

#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/UtilityFunctions.h"
#include "ingame_editor/chat/ChatServiceSettings.h"
#include "ingame_editor/console/CellScript.h"
#include "ingame_editor/console/DropdownHandler.h"
#include "ingame_editor/console/LogButton.h"
#include "ingame_editor/console/LogSystem.h"
#include "ingame_editor/console/LogTemplate.h"
#include "ingame_editor/console/NotificationCommands.h"
#include "ingame_editor/console/NotificationSettings.h"
#include "ingame_editor/console/NotificationText.h"
#include "ingame_editor/console/NotificationView.h"
#include "ingame_editor/console/RecyclableScroller.h"

namespace Zarvex::IngameEditor {

// A type added to this group needs both its include and a call here. Called without an argument,
// the function fills the registry returned by TypeRegistry::Main().
void RegisterIngameEditorTypes(Engine::TypeRegistry& registry) {
    InGameEditor::RegisterType(registry);
    UtilityFunctions::RegisterType(registry);
    Console::LogSystem::RegisterType(registry);
    Console::LogButton::RegisterType(registry);
    Console::LogTemplate::RegisterType(registry);
    Console::CellScript::RegisterType(registry);
    Console::RecyclableScroller::RegisterType(registry);
    Console::NotificationSettings::RegisterType(registry);
    Console::NotificationText::RegisterType(registry);
    Console::NotificationView::RegisterType(registry);
    Console::NotificationCommands::RegisterType(registry);
    Chat::ChatServiceSettings::RegisterType(registry);
    Console::DropdownHandler::RegisterType(registry);
}

}  // namespace Zarvex::IngameEditor
