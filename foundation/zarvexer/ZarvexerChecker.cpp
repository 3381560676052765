/*
 * Answers the staff check, reports where the install came from and places a warning object at game
 * start. GetInstallSource and OnGameStartStatic both read the settings through Settings(), which
 * loads them once and keeps them until ClearForNewRun.
 */
#include "foundation/zarvexer/ZarvexerChecker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemInfo.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"

namespace Zarvex::IsZarvexer {
namespace {
std::shared_ptr<IsZarvexerSettings> _settings;
// Kept apart from the pointer, because a null pointer can also mean that the load was tried and
// failed; the missing asset is then logged once rather than at each call.
bool _settingsLoaded = false;
}  // namespace

// Weak, so a test program can link its own answer in; the program has only this one.
__attribute__((weak)) bool ZarvexerChecker::IsZarvexer(std::string_view) {
    return false;
}

const std::shared_ptr<IsZarvexerSettings>& ZarvexerChecker::Settings() {
    if (!_settingsLoaded) {
        _settingsLoaded = true;
        _settings = Engine::Resources::Load<IsZarvexerSettings>(IsZarvexerSettings::PATH_IN_RESOURCES);
        if (!_settings) Engine::Debug::LogError(MissingSettingsLine);
    }
    return _settings;
}

void ZarvexerChecker::ClearForNewRun() {
    // Both must be reset together: with the flag left set, Settings() would go on returning null.
    // References obtained from Settings() see the null too.
    _settings.reset();
    _settingsLoaded = false;
}

ZarvexerChecker::InstallSource ZarvexerChecker::GetInstallSource() {
    const auto& settings = Settings();
    // Checked before the install mode, so the setting overrides even a store install.
    if (settings && settings->EnforceAndroid) return InstallSource::DEBUG;
    switch (Engine::SystemInfo::GetInstallMode()) {
        case Engine::SystemInfo::InstallMode::Store:
            return InstallSource::STORE;
        case Engine::SystemInfo::InstallMode::DeveloperBuild:
            return InstallSource::DEBUG;
        case Engine::SystemInfo::InstallMode::Adhoc:
            return InstallSource::TEST;
        case Engine::SystemInfo::InstallMode::Enterprise:
            return InstallSource::UNKNOWN;
        case Engine::SystemInfo::InstallMode::Editor:
            return InstallSource::EDITOR;
        default:
            return InstallSource::UNKNOWN;
    }
}

void ZarvexerChecker::OnGameStartStatic() {
    const auto& settings = Settings();
    if (!settings || !settings->EnforceAndroid) return;
    std::shared_ptr<const Engine::Template> original = Engine::Template::Load(AndroidWarningTemplate);
    if (!original) {
        Engine::Debug::LogError(std::string("[ZarvexerChecker] Could not find the template ") +
                                AndroidWarningTemplate + ".");
        return;
    }
    Engine::GameObject* warning = Engine::Instantiate(*original);
    if (!warning) return;
    // Without this the warning would go away with the scene it was created in.
    Engine::GameObject::DontDestroyOnLoad(warning);
}

void ZarvexerChecker::RegisterType(Engine::TypeRegistry& registry) {
    // These pairs repeat the enum's names and numbers by hand, so a change to the enum must be
    // made here as well.
    registry.Enum<InstallSource>(
        "Zarvex.IsZarvexer.ZarvexerChecker+InstallSource",
        {{"EDITOR", -1}, {"DEBUG", 0}, {"TEST", 1}, {"STORE", 2}, {"UNKNOWN", 9999}});
}

}  // namespace Zarvex::IsZarvexer
