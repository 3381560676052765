/*
 * Registers the console row component with the engine's type registry and stores the widgets
 * handed to its setters, so that its four parts can be found by field name as well as through the
 * accessors.
 */
#include "ingame_editor/console/LogTemplate.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zarvex::IngameEditor::Console {

void LogTemplate::RegisterType(Engine::TypeRegistry& registry) {
    // Makes a repeated call harmless: a type the registry already knows is not declared twice.
    if (registry.Of<LogTemplate>()) return;
    registry.Class<LogTemplate>("Zarvex.IngameEditor.Console.LogTemplate")
        .AddableComponent()
        .Field("background", &LogTemplate::background)
        .Field("type", &LogTemplate::type)
        .Field("description", &LogTemplate::description)
        .Field("index", &LogTemplate::index);
}

void LogTemplate::SetBackground(Engine::Image* value) {
    background = value;
}
void LogTemplate::SetImageType(Engine::Image* value) {
    type = value;
}
void LogTemplate::SetDescription(Engine::Text* value) {
    description = value;
}
void LogTemplate::SetIndex(Engine::Text* value) {
    index = value;
}

}  // namespace Zarvex::IngameEditor::Console
