#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/zarvexer/IsZarvexerSettings.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IsZarvexer {

// The staff check. This build answers no for every account, so staff-only features stay off.
class ZarvexerChecker {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    enum class InstallSource : std::int32_t { EDITOR = -1, DEBUG = 0, TEST = 1, STORE = 2, UNKNOWN = 9999 };

    static constexpr const char* MissingSettingsLine =
        "Could not find settings for the IsZarvexer service. Please run once in Editor mode to generate them "
        "in your "
        "Resources folder.";
    static constexpr const char* AndroidWarningTemplate = "IsZarvexer/IsZarvexerAndroidWarning";

    static bool IsZarvexer(std::string_view gameAccountId);
    // DEBUG when the settings enforce it, else from the platform's install mode.
    static InstallSource GetInstallSource();
    // The load-time hook, run once before the first scene: with EnforceAndroid set, puts the
    // warning template in the scene, kept across loads; otherwise nothing.
    static void OnGameStartStatic();

    // The settings asset, loaded at first use (null, with the error line, when missing).
    static const std::shared_ptr<IsZarvexerSettings>& Settings();
    // Forgets the loaded settings, so the next run loads them again.
    static void ClearForNewRun();
};

}  // namespace Zarvex::IsZarvexer
