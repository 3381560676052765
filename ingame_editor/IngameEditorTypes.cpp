#include "ingame_editor/IngameEditorTypes.h"

#include "engine/ui/UiTypes.h"
#include "ingame_editor/BoolSerialization.h"
#include "ingame_editor/ByteSerialization.h"
#include "ingame_editor/CanvasHelper.h"
#include "ingame_editor/DecimalSerialization.h"
#include "ingame_editor/DoubleSerialization.h"
#include "ingame_editor/EnumSerialization.h"
#include "ingame_editor/FPSCounter.h"
#include "ingame_editor/FloatSerialization.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/InGameEditorCell.h"
#include "ingame_editor/InGameEditorUI.h"
#include "ingame_editor/IntSerialization.h"
#include "ingame_editor/LongSerialization.h"
#include "ingame_editor/NumericsSerializationBridge.h"
#include "ingame_editor/NumericsSerializationVars.h"
#include "ingame_editor/SbyteSerialization.h"
#include "ingame_editor/ShortSerialization.h"
#include "ingame_editor/StringSerialization.h"
#include "ingame_editor/StringTypeSerializationDictionary.h"
#include "ingame_editor/TemplateRefs.h"
#include "ingame_editor/TypeSerialization.h"
#include "ingame_editor/UintSerialization.h"
#include "ingame_editor/UlongSerialization.h"
#include "ingame_editor/UnknownSerialization.h"
#include "ingame_editor/UshortSerialization.h"
#include "ingame_editor/UtilityFunctions.h"
#include "ingame_editor/Vector2Serialization.h"
#include "ingame_editor/Vector3Serialization.h"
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

void RegisterIngameEditorTypes(Engine::TypeRegistry& registry) {
    // The editor's templates are made of the interface's components.
    Engine::RegisterUiTypes(registry);
    if (registry.Of<InGameEditor>()) return;  // a second pass would only log duplicates
    // The settings and the records they hold.
    StringTypeSerializationDictionary::RegisterType(registry);
    TemplateRefs::RegisterType(registry);
    InGameEditor::RegisterType(registry);
    // The canvas and its helpers.
    InGameEditorUI::RegisterType(registry);
    CanvasHelper::RegisterType(registry);
    FPSCounter::RegisterType(registry);
    UtilityFunctions::RegisterType(registry);
    // Rows and value widgets; bases first.
    InGameEditorCell::RegisterType(registry);
    TypeSerialization::RegisterType(registry);
    BoolSerialization::RegisterType(registry);
    StringSerialization::RegisterType(registry);
    UnknownSerialization::RegisterType(registry);
    EnumSerialization::RegisterType(registry);
    Vector2Serialization::RegisterType(registry);
    Vector3Serialization::RegisterType(registry);
    NumericsSerializationVars::RegisterType(registry);
    BaseNumericsSerialization::RegisterType(registry);
    NumericsSerializationBridge::RegisterType(registry);
    ByteSerialization::RegisterType(registry);
    SbyteSerialization::RegisterType(registry);
    ShortSerialization::RegisterType(registry);
    UshortSerialization::RegisterType(registry);
    IntSerialization::RegisterType(registry);
    UintSerialization::RegisterType(registry);
    LongSerialization::RegisterType(registry);
    UlongSerialization::RegisterType(registry);
    FloatSerialization::RegisterType(registry);
    DoubleSerialization::RegisterType(registry);
    DecimalSerialization::RegisterType(registry);
    // The log console, its notifications and the chat sharing.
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
