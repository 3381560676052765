/*
 * Fills the destination dropdown of the share popup and tracks the chosen entry as text. Start
 * builds the options, selects the first and attaches a listener; from then on DropdownItemSelected
 * keeps `result` in step and shows the input field only for the custom entry. Others reach the
 * handler through the static instance, set in Awake, and read `result` or `appChannel`.
 */
#include "ingame_editor/console/DropdownHandler.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "foundation/appid/ApplicationIdService.h"
#include "foundation/services/ServicesManager.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/console/LogSystem.h"

namespace Zarvex::IngameEditor::Console {

void DropdownHandler::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<DropdownHandler>()) return;
    registry.Class<DropdownHandler>("Zarvex.IngameEditor.Console.DropdownHandler")
        .AddableComponent()
        .Field("dropdown", &DropdownHandler::dropdown)
        .Field("inputField", &DropdownHandler::inputField);
}

DropdownHandler::~DropdownHandler() {
    // Only the current instance clears the pointer, so destroying an older handler leaves a newer
    // one registered.
    if (_instance == this) _instance = nullptr;
}

void DropdownHandler::Awake() {
    _instance = this;
}

void DropdownHandler::Start() {
    appChannel.clear();
    result.clear();
    if (auto* input = inputField.Get()) input->SetText("");
    Engine::Dropdown* list = dropdown.Get();
    if (!list) return;
    list->ClearOptions();
    auto* registry = Services::ServicesManager::Instance();
    using ApplicationId::ApplicationIdService;
    // The service is used only once it reports success; otherwise appChannel stays empty and gets
    // no entry.
    if (registry && registry->IsInitialized() &&
        registry->GetServiceStatus<ApplicationIdService>() == Services::ServiceStatus::SUCCESS)
        if (auto* service = registry->GetService<ApplicationIdService>())
            appChannel = "#app_" + service->AppSlug();
    std::vector<std::string> entries{InGameEditor::Instance()->defaultSlackChannel};
    if (!appChannel.empty()) entries.push_back(appChannel);
    // The default channel may be the backup channel itself, which is then listed once.
    if (std::find(entries.begin(), entries.end(), LogSystem::BackupChannel) == entries.end())
        entries.push_back(LogSystem::BackupChannel);
    entries.push_back(LogSystem::CustomChannelEntry);
    list->AddOptions(entries);
    list->SetValueWithoutNotify(0);
    list->RefreshShownValue();
    // The value was set without an event, so the handler is called directly to fill `result` and
    // set the input field's visibility.
    DropdownItemSelected(*list);
    // A second Start must not attach a second listener. The lambda holds a Ref, so it does nothing
    // once the handler is gone.
    if (_listener == 0)
        _listener = list->onValueChanged.AddListener([self = Engine::Ref<DropdownHandler>(this)](int) {
            if (DropdownHandler* handler = self.Get())
                if (Engine::Dropdown* changed = handler->dropdown.Get())
                    handler->DropdownItemSelected(*changed);
        });
}

void DropdownHandler::DropdownItemSelected(Engine::Dropdown& changed) {
    int index = changed.value();
    // An index outside the options, as with an empty list, gives an empty result.
    result = index >= 0 && static_cast<std::size_t>(index) < changed.options.size()
                 ? changed.options[static_cast<std::size_t>(index)].text
                 : std::string();
    if (auto* input = inputField.Get())
        input->gameObject()->SetActive(result == LogSystem::CustomChannelEntry);
}

bool DropdownHandler::IsDropDownOpened() const {
    Engine::Dropdown* list = dropdown.Get();
    return list && list->isExpanded();
}

}  // namespace Zarvex::IngameEditor::Console
