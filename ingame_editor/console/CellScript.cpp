/*
 * Fills one recycled row of the console list and reacts to its click. ConfigureLogCell turns the
 * entry's type name into a level and lets UpdateLogType pick the icon and colour. The icons come
 * from the live LogSystem, while the colours are constants. OpenDetails goes the other way and
 * hands the row's LogTemplate to the console.
 */
#include "ingame_editor/console/CellScript.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame_editor/console/ConsoleColors.h"
#include "ingame_editor/console/LogSystem.h"
#include "ingame_editor/console/LogTemplate.h"
#include "ingame_editor/console/LogTemplateInfo.h"

namespace Zarvex::IngameEditor::Console {

void CellScript::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CellScript>()) return;
    registry.Class<CellScript>("Zarvex.IngameEditor.Console.CellScript")
        .AddableComponent()
        .Field("background", &CellScript::background)
        .Field("typeLabel", &CellScript::typeLabel)
        .Field("descriptionLabel", &CellScript::descriptionLabel)
        .Field("idLabel", &CellScript::idLabel)
        .Method("OpenDetails", &CellScript::OpenDetails);
}

void CellScript::OpenDetails() {
    LogSystem* console = LogSystem::GetInstance();
    // The LogTemplate must sit on the same game object as this cell; without it, or without a
    // console, the click does nothing.
    LogTemplate* row = gameObject()->GetComponent<LogTemplate>();
    if (console && row) console->ShowLogDetails(*row);
}

void CellScript::ConfigureLogCell(const LogTemplateInfo& info) {
    // The colour is set in both cases, as a reused cell still carries the one of its previous row.
    if (auto* image = background.Get())
        image->color = info.backgroundActive ? ConsoleColors::RowShaded : ConsoleColors::RowPlain;
    // "Log" keeps the starting level 3; the other names are mapped back to LogEntry's type
    // numbers.
    int level = 3;
    if (info.logType == "Warning")
        level = 2;
    else if (info.logType == "Error" || info.logType == "Assert" || info.logType == "Exception")
        level = 0;
    if (auto* image = typeLabel.Get()) UpdateLogType(*image, level);
    if (auto* text = descriptionLabel.Get()) text->SetText(info.description);
    if (auto* text = idLabel.Get()) text->SetText(info.id);
}

void CellScript::UpdateLogType(Engine::Image& image, int type) {
    LogSystem* console = LogSystem::GetInstance();
    switch (type) {
        case 2:
            // Without a console the old sprite stays and only the colour changes.
            if (console) image.sprite = console->templateRefs.warningLogsAsset;
            image.color = ConsoleColors::Warning;
            break;
        case 3:
            if (console) image.sprite = console->templateRefs.infoLogsAsset;
            image.color = ConsoleColors::Info;
            break;
        case 0:
        case 1:
        case 4:
            if (console) image.sprite = console->templateRefs.errorLogsAsset;
            image.color = ConsoleColors::Error;
            break;
        default:
            break;
    }
}

}  // namespace Zarvex::IngameEditor::Console
