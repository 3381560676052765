/*
 * Keeps five notification switches in step between this component, the editor's notification
 * settings and the preference store. Awake loads them, with a stored preference winning over the
 * setting, and Save writes the component's values back to both places. One table drives both
 * directions, so a switch added there is loaded and saved alike.
 */
#include "ingame_editor/console/NotificationCommands.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "ingame_editor/InGameEditor.h"

namespace Zarvex::IngameEditor::Console {
namespace {

// Ties a preference key and a log type number to the member that holds the switch. The member
// pointer lets one loop reach all the fields.
struct Switch {
    const char* key;
    int logType;
    bool NotificationCommands::*value;
};
// The numbers are passed to GetSettings, so they must match its log types; the row order does not
// matter.
constexpr Switch Switches[] = {
    {NotificationCommands::EXCEPTION_PREFERENCE_KEY, 4, &NotificationCommands::exceptionEnabled},
    {NotificationCommands::ERROR_PREFERENCE_KEY, 0, &NotificationCommands::errorEnabled},
    {NotificationCommands::WARNING_PREFERENCE_KEY, 2, &NotificationCommands::warningEnabled},
    {NotificationCommands::ASSERT_PREFERENCE_KEY, 1, &NotificationCommands::assertEnabled},
    {NotificationCommands::LOG_PREFERENCE_KEY, 3, &NotificationCommands::logEnabled},
};

}  // namespace

void NotificationCommands::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<NotificationCommands>()) return;
    const Engine::OrderedJson group = {{"GroupName", "Error Notifications"}};
    const Engine::OrderedJson save = {{"GroupName", "Error Notifications"}, {"AutoCloseEditor", true}};
    registry.Class<NotificationCommands>("Zarvex.IngameEditor.Console.NotificationCommands")
        .Component()
        .ClassMarker("ExposeClass")
        .Field("exceptionEnabled", &NotificationCommands::exceptionEnabled)
        .Marker("ExposeField", group)
        .Field("errorEnabled", &NotificationCommands::errorEnabled)
        .Marker("ExposeField", group)
        .Field("warningEnabled", &NotificationCommands::warningEnabled)
        .Marker("ExposeField", group)
        .Field("assertEnabled", &NotificationCommands::assertEnabled)
        .Marker("ExposeField", group)
        .Field("logEnabled", &NotificationCommands::logEnabled)
        .Marker("ExposeField", group)
        .Method("Save", &NotificationCommands::Save)
        .Marker("ExposeMethod", save);
}

bool NotificationCommands::GetEnabledValue(const std::string& key, int logType) {
    Engine::PreferenceStore* prefs = Engine::PreferenceStore::Instance();
    // Only a stored 1 means on. HasKey is asked first, so a stored 0 counts as a choice and not as
    // a missing value.
    if (prefs && prefs->HasKey(key)) return prefs->GetInt(key, 0) == 1;
    return InGameEditor::Instance()->notificationSettings.GetSettings(logType).enabledOnDevice;
}

void NotificationCommands::Awake() {
    NotificationSettings& settings = InGameEditor::Instance()->notificationSettings;
    for (const Switch& s : Switches) {
        this->*s.value = GetEnabledValue(s.key, s.logType);
        // Writes the result back, so the settings follow a stored preference from the start.
        settings.GetSettings(s.logType).enabledOnDevice = this->*s.value;
    }
}

void NotificationCommands::Save() {
    SaveSettings();
}

void NotificationCommands::SaveSettings() {
    NotificationSettings& settings = InGameEditor::Instance()->notificationSettings;
    Engine::PreferenceStore* prefs = Engine::PreferenceStore::Instance();
    for (const Switch& s : Switches) {
        settings.GetSettings(s.logType).enabledOnDevice = this->*s.value;
        // Stored as 1 or 0, the form GetEnabledValue compares with. Without a store, the change
        // reaches only the settings in memory.
        if (prefs) prefs->SetInt(s.key, this->*s.value ? 1 : 0);
    }
    // Called once after the loop, so all switches are written together.
    if (prefs) prefs->Save();
}

}  // namespace Zarvex::IngameEditor::Console
