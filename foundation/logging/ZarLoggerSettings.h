#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/logging/LogEmitterSettings.h"
#include "foundation/logging/LogSeverity.h"
#include "foundation/logging/LogSeverityWithEmitterLevel.h"
#include "foundation/logging/ProdLogSeverityWithEmitterLevel.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Logging {

// The logger's settings asset. The log path reads enableLogs, isColorSupportEnabled,
// productionOverrideLevel, useStacktrace and the emitter rows; the rest is kept for tools.
class ZarLoggerSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "ZarLogger/ZarLoggerSettings";
    static constexpr const char* MissingSettingsLine =
        "Could not find settings for the ZarLogger. Please run once in Editor mode to generate them in your "
        "Resources folder. Falling back to default instance!";

    // The asset at PATH_IN_RESOURCES, or a default instance and an error line when it is missing.
    static ZarLoggerSettings GetSettings();
    // The asset at PATH_IN_RESOURCES, or nothing (no line) when it is missing or broken.
    static std::optional<ZarLoggerSettings> TryLoad();

    bool EnableLogs() const { return enableLogs; }
    bool IsColorSupportEnabled() const { return isColorSupportEnabled; }
    bool ForceBuildConfigToDebugInDevelopment() const { return forceBuildConfigToDebugInDev; }
    bool InferEmitterIdFromStackframe() const { return useStackframe; }
    bool FallbackOnTypeName() const { return fallbackOnTypeName; }
    bool ForceBuildConfigToMasterInProduction() const { return forceBuildConfigToMasterInProd; }
    bool InferEmitterIdFromStacktrace() const { return useStacktrace; }
    const std::vector<LogEmitterSettings>& LogEmitterSettingsRows() const { return _logEmitterSettings; }

    // First row whose id equals the given one (ordinal; an absent id matches a row without id).
    const LogEmitterSettings* GetLogEmitterSettingFromId(std::optional<std::string_view> id) const;
    static bool ShouldLog(const LogEmitterSettings* row, LogSeverity severity);
    bool ShouldLog(std::optional<std::string_view> id, LogSeverity severity) const;
    LogSeverity GetEmitterSeverity(std::optional<std::string_view> id) const;
    bool DoesEnvironmentSupportLoggingSeverity(LogSeverity severity) const;
    void AddLogEmitter(LogEmitterSettings row);

    // Serialised fields, in order.
    bool enableLogs = true;
    bool isColorSupportEnabled = true;
    bool forceBuildConfigToDebugInDev = true;
    LogSeverityWithEmitterLevel developmentOverrideLevel = LogSeverityWithEmitterLevel::USE_EMITTER_LEVEL;
    bool useStackframe = true;
    bool fallbackOnTypeName = true;
    bool forceBuildConfigToMasterInProd = true;
    // ERROR, EXCEPTION, or -1 for no floor.
    ProdLogSeverityWithEmitterLevel productionOverrideLevel = ProdLogSeverityWithEmitterLevel::ERROR;
    bool useStacktrace = false;
    std::vector<LogEmitterSettings> _logEmitterSettings;
};

}  // namespace Zarvex::Logging
